import QtQuick
import Tovra

// The picture file chooser: the desktop's own, through the portal where one
// runs, else the platform's file dialog (see DesktopFileChooser). Loaded only
// when it is first needed.
Item {
    id: chooser

    required property EditorController controller
    readonly property alias isOpen: files.isOpen

    function open() {
        files.open(chooser.Window.window)
    }

    DesktopFileChooser {
        id: files
        title: "Choose an Image"
        nameFilters: BlockLook.imageNameFilters()
        currentFolder: BlockLook.imageFolder()
        onAccepted: (file) => {
            chooser.controller.showImagePicker = false
            chooser.controller.importImageFile(file)
        }
        onRejected: chooser.controller.showImagePicker = false
    }
}
