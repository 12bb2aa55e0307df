import QtQuick
import QtQuick.Controls
import Tovra

// The small menu button beside the window controls: "New Document", "Undo",
// "Redo", the Markdown export and copy, "Check Spelling" (ticked while on), "About
// Tovra" and "Quit". The same commands are AppActions, which the tray menu calls.
Item {
    id: button
    width: 22
    height: 22

    readonly property alias menu: menu

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: FirePalette.white(mouse.pressed || menu.visible ? 0.14 : mouse.containsMouse ? 0.09 : 0)
        Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
    }
    Icon {
        anchors.centerIn: parent
        name: "ellipsis"
        size: 12
        color: FirePalette.white(mouse.containsMouse || menu.visible ? 0.8 : 0.4)
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.visible ? menu.close() : menu.popup(button, 0, button.height + 6)
    }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "Menu"
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.openFromKeyboard)
    KeyFocusFrame { radius: height / 2 }

    // Opened from the keyboard, the menu starts with its first entry highlighted.
    function openFromKeyboard() {
        menu.popup(button, 0, button.height + 6)
        menu.currentIndex = 0
    }

    // "Export as Markdown…": the save chooser for the open document, loaded on first use.
    function exportMarkdown() {
        if (!AppState.hasOpenDocument)
            return
        if (exportChooser.item)
            exportChooser.item.openForOpenDocument()
        else
            exportChooser.active = true
    }
    Loader {
        id: exportChooser
        active: false
        source: "qrc:/Tovra/MarkdownExportChooser.qml"
        onLoaded: item.openForOpenDocument()
    }
    Shortcut {
        sequence: "Ctrl+E"
        context: Qt.WindowShortcut
        onActivated: button.exportMarkdown()
    }

    TovraMenu {
        id: menu
        // Room for "Export as Markdown…" beside its shortcut.
        implicitWidth: 250
        TovraMenuItem {
            text: "New Document"
            iconName: "plus"
            shortcutText: "Ctrl+N"
            onTriggered: AppActions.newDocument()
        }
        TovraMenuItem {
            objectName: "undoEntry"
            text: "Undo"
            iconName: "arrow.uturn.backward"
            shortcutText: "Ctrl+Z"
            enabled: AppActions.canUndo
            onTriggered: AppActions.undo()
        }
        TovraMenuItem {
            objectName: "redoEntry"
            text: "Redo"
            iconName: "arrow.uturn.forward"
            shortcutText: "Ctrl+Shift+Z"
            enabled: AppActions.canRedo
            onTriggered: AppActions.redo()
        }
        TovraMenuItem {
            text: "Export as Markdown…"
            iconName: "square.and.arrow.up"
            shortcutText: "Ctrl+E"
            enabled: AppState.hasOpenDocument
            onTriggered: button.exportMarkdown()
        }
        TovraMenuItem {
            text: "Copy as Markdown"
            iconName: "doc.on.doc"
            enabled: AppState.hasOpenDocument
            onTriggered: AppActions.copyAsMarkdown()
        }
        TovraMenuItem {
            objectName: "checkSpellingEntry"
            text: "Check Spelling"
            // A tick while checking is on.
            iconName: SpellCheck.enabled ? "checkmark" : ""
            onTriggered: SpellCheck.enabled = !SpellCheck.enabled
        }
        TovraMenuItem {
            text: "About Tovra"
            iconName: "flame.fill"
            onTriggered: AppActions.showAbout()
        }
        MenuSeparator {
            contentItem: Rectangle { implicitHeight: 1; color: FirePalette.white(0.08) }
        }
        TovraMenuItem {
            text: "Quit"
            shortcutText: "Ctrl+Q"
            onTriggered: AppActions.quit()
        }
    }
}
