// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Tovra

// The app menu: "New Document", "Undo", "Redo", the Markdown export, import and copy,
// "Check Spelling" (ticked while on), "Go to Document…", "Find…", "About Tovra" and
// "Quit". The same commands are AppActions, which the tray menu calls.
TovraMenu {
    id: menu

    signal exportRequested()
    signal importRequested()
    signal documentsRequested()
    signal findRequested()
    signal switcherRequested()

    // Room for "Export as Markdown…" beside its shortcut.
    minimumWidth: 250
    TovraMenuItem {
        text: qsTr("New Document")
        iconName: "plus"
        shortcutText: KeyNames.standard(StandardKey.New)
        onTriggered: AppActions.newDocument()
    }
    TovraMenuItem {
        objectName: "documentsEntry"
        text: qsTr("Documents")
        iconName: "sidebar.left"
        shortcutText: KeyNames.of("Ctrl+Shift+D")
        onTriggered: menu.documentsRequested()
    }
    TovraMenuItem {
        objectName: "undoEntry"
        text: qsTr("Undo")
        iconName: "arrow.uturn.backward"
        shortcutText: KeyNames.standard(StandardKey.Undo)
        enabled: AppActions.canUndo
        onTriggered: AppActions.undo()
    }
    TovraMenuItem {
        objectName: "redoEntry"
        text: qsTr("Redo")
        iconName: "arrow.uturn.forward"
        shortcutText: KeyNames.standard(StandardKey.Redo)
        enabled: AppActions.canRedo
        onTriggered: AppActions.redo()
    }
    TovraMenuItem {
        objectName: "exportMarkdownEntry"
        text: qsTr("Export as Markdown…")
        iconName: "square.and.arrow.up"
        shortcutText: KeyNames.of("Ctrl+E")
        enabled: AppState.hasOpenDocument
        onTriggered: menu.exportRequested()
    }
    TovraMenuItem {
        objectName: "importMarkdownEntry"
        text: qsTr("Import Markdown…")
        iconName: "square.and.arrow.down"
        onTriggered: menu.importRequested()
    }
    TovraMenuItem {
        text: qsTr("Copy as Markdown")
        iconName: "doc.on.doc"
        enabled: AppState.hasOpenDocument
        onTriggered: AppActions.copyAsMarkdown()
    }
    TovraMenuItem {
        objectName: "checkSpellingEntry"
        text: qsTr("Check Spelling")
        // A tick while checking is on.
        iconName: SpellCheck.enabled ? "checkmark" : ""
        onTriggered: SpellCheck.enabled = !SpellCheck.enabled
    }
    TovraMenuItem {
        objectName: "switcherEntry"
        text: qsTr("Go to Document…")
        iconName: "magnifyingglass"
        shortcutText: KeyNames.of("Ctrl+K")
        // Like the other entries about documents, only while one is open (Ctrl+K
        // opens the switcher at any time).
        enabled: AppState.hasOpenDocument
        onTriggered: menu.switcherRequested()
    }
    TovraMenuItem {
        objectName: "findEntry"
        text: qsTr("Find…")
        shortcutText: KeyNames.standard(StandardKey.Find)
        enabled: AppState.hasOpenDocument
        onTriggered: menu.findRequested()
    }
    TovraMenuItem {
        text: qsTr("About Tovra")
        iconName: "flame.fill"
        onTriggered: AppActions.showAbout()
    }
    MenuSeparator {
        contentItem: Rectangle { implicitHeight: 1; color: FirePalette.white(0.08) }
    }
    TovraMenuItem {
        text: qsTr("Quit")
        shortcutText: KeyNames.standard(StandardKey.Quit)
        onTriggered: AppActions.quit()
    }
}
