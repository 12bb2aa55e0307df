import QtQuick
import Tovra

// The secondary-click menu of a block: the width switch for a picture, and
// deletion of any block while the document has two or more.
TovraMenu {
    id: menu

    property bool imageWithData: false
    property bool isFullWidth: false
    property bool canDelete: false
    readonly property bool hasEntries: imageWithData || canDelete

    signal toggleFullWidth()
    signal deleteBlock()

    TovraMenuItem {
        objectName: "fullWidthEntry"
        visible: menu.imageWithData
        height: visible ? implicitHeight : 0
        text: menu.isFullWidth ? "Default Width" : "Full Width"
        iconName: menu.isFullWidth ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right"
        onTriggered: menu.toggleFullWidth()
    }
    TovraMenuItem {
        objectName: "deleteBlockEntry"
        visible: menu.canDelete
        height: visible ? implicitHeight : 0
        text: "Delete Block"
        iconName: "trash"
        destructive: true
        onTriggered: menu.deleteBlock()
    }
}
