import QtQuick
import QtQuick.Controls
import Tovra

// The app menu: "New Document", "Undo", "Redo", the Markdown export and copy,
// "Check Spelling" (ticked while on), "Go to Document…", "Find…", "About Tovra" and
// "Quit". The same commands are AppActions, which the tray menu calls.
TovraMenu {
    id: menu

    signal exportRequested()
    signal findRequested()
    signal switcherRequested()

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
        onTriggered: menu.exportRequested()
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
        objectName: "switcherEntry"
        text: "Go to Document…"
        iconName: "magnifyingglass"
        shortcutText: "Ctrl+K"
        // Like the other entries about documents, only while one is open (Ctrl+K
        // opens the switcher at any time).
        enabled: AppState.hasOpenDocument
        onTriggered: menu.switcherRequested()
    }
    TovraMenuItem {
        objectName: "findEntry"
        text: "Find…"
        shortcutText: "Ctrl+F"
        enabled: AppState.hasOpenDocument
        onTriggered: menu.findRequested()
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
