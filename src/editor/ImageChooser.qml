import QtQuick
import QtQuick.Dialogs
import Tovra

// The picture file chooser. Loaded only when it is first needed, so the dialogs
// module stays out of start-up.
FileDialog {
    required property EditorController controller

    title: "Choose an Image"
    fileMode: FileDialog.OpenFile
    nameFilters: BlockLook.imageNameFilters()
    currentFolder: BlockLook.imageFolder()
    onAccepted: {
        controller.showImagePicker = false
        controller.importImageFile(selectedFile)
    }
    onRejected: controller.showImagePicker = false
}
