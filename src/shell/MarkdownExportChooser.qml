import QtQuick
import QtQuick.Dialogs
import Tovra

// The save chooser of "Export as Markdown…". Loaded only when it is first needed, so
// the dialogs module stays out of start-up.
FileDialog {
    title: "Export as Markdown"
    fileMode: FileDialog.SaveFile
    nameFilters: ["Markdown (*.md)", "All files (*)"]
    defaultSuffix: "md"
    acceptLabel: "Export"
    onAccepted: AppActions.exportAsMarkdown(selectedFile)

    // Opens in the last export's folder with the open document's title as the name.
    function openForOpenDocument() {
        const folder = AppActions.markdownFolder()
        currentFolder = folder
        selectedFile = folder + "/" + encodeURIComponent(AppActions.markdownFileName())
        open()
    }
}
