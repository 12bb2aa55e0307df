// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// The one main window: frameless, the deep background up to every edge, window
// controls and the app menu drawn at the top left over the content.
Window {
    id: window

    // The default and minimum sizes; the app cuts both to a smaller screen and
    // then shows the window (TovraApp).
    width: 1100
    height: 750
    minimumWidth: 800
    minimumHeight: 500
    visible: false
    title: "Tovra"
    flags: Qt.Window | Qt.FramelessWindowHint
    // The window's own clear is the editor's surface, the colour the content shows
    // once the launch overlay lifts: every frame redraws the whole window, and under
    // a software renderer each full-window rectangle drawn over the clear costs a
    // fill of every pixel.
    color: FirePalette.editorSurface

    // With a tray the app lives on in it: closing only hides the window, and the
    // tray's "Show Tovra" (or another launch) brings it back. Without one, closing
    // quits. Quit from a menu or Ctrl+Q always quits.
    onClosing: (close) => {
        if (TrayItem.isTrayAvailable) {
            close.accepted = false
            window.hide()
        }
    }

    // Files dragged where the document is not (the tasks panel, the bottom bar, the
    // empty state): a drag holding Markdown is taken, the Markdown comes in as
    // documents and the rest is named in the alert; any other drag is declined here.
    // The document's own drop area takes pictures.
    DropArea {
        objectName: "windowDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: (drag) => {
            if (fileDrops.enter(drag))
                drag.accept(Qt.CopyAction)
            else
                drag.accepted = false
        }
        onDropped: (drop) => {
            drop.accept(Qt.CopyAction)
            fileDrops.drop(drop, null)
        }
    }
    FileDrops {
        id: fileDrops
        objectName: "fileDrops"
        onMarkdownFilesDropped: (paths) => MarkdownImporter.importFiles(paths)
    }
    Connections {
        target: launchView.mainView.editor
        function onFilesDropped(drop) { fileDrops.drop(drop, launchView.mainView.editor.controller) }
    }
    DeferredLoader {
        objectName: "fileDropAlert"
        early: false
        needed: fileDrops.hasRefusal
        view: "qrc:/Tovra/FileDropAlert.qml"
        viewProperties: ({ fileDrops: fileDrops })
    }

    // Sized from the window itself: the window's content item takes its size only
    // once the window is on screen, and the editor must lay out and bring its
    // focused block into view before that.
    LaunchView {
        id: launchView
        objectName: "launchView"
        width: window.width
        height: window.height
    }

    Row {
        id: topLeftCluster
        // Drawn from the second frame on, with the main view: the first frame, which
        // the first key waits for, then draws the overlay alone and compiles no other
        // shaders under a software renderer.
        visible: launchView.joined
        x: 14
        y: 12
        spacing: 12

        WindowControls {
            anchors.verticalCenter: parent.verticalCenter
        }
        AppMenuButton {
            id: appMenuButton
            anchors.verticalCenter: parent.verticalCenter
            onDocumentsRequested: launchView.mainView.toggleDocumentList()
            onFindRequested: window.openFind()
            onSwitcherRequested: window.openSwitcher()
        }
        DocumentListButton {
            objectName: "documentListButton"
            anchors.verticalCenter: parent.verticalCenter
            listShown: launchView.mainView.documentListShown
            onToggled: launchView.mainView.toggleDocumentList()
        }
        MenuBarTimerLabel {
            anchors.verticalCenter: parent.verticalCenter
            background: launchView.overlayVisible ? FirePalette.deepBackground : FirePalette.editorSurface
            shade: WindowState.openAlerts > 0 ? 0.5 : 0
        }
    }

    WindowResizeEdges {
        anchors.fill: parent
    }

    // The alerts are Controls popups: they load once the launch has settled, or at
    // once when one has something to say (a store that failed to load).
    DeferredLoader {
        id: alerts
        objectName: "appAlerts"
        needed: AppNotices.hasLastError || AppNotices.showDocLimitNudge || AppNotices.showAbout
                || AppNotices.keptExternalCopies.length > 0 || AppNotices.unsavedWordMessage !== ""
        view: "qrc:/Tovra/AppAlerts.qml"
    }

    // Where the last export wrote, once there was one.
    Loader {
        objectName: "exportNotice"
        active: AppActions.exportNotice !== "" || item !== null
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        source: "qrc:/Tovra/ExportNotice.qml"
    }

    // Another machine's changes came in; made once there were any.
    Loader {
        id: mergeNotice
        objectName: "mergeNotice"
        active: AppNotices.mergeNoticeShown || item !== null
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        source: "qrc:/Tovra/MergeNotice.qml"
    }
    Connections {
        target: mergeNotice.item
        function onShowConflict(documentId, blockId) {
            if (!AppState.openDocumentById(documentId))
                return
            Qt.callLater(() => {
                const editor = launchView.mainView.editor
                if (editor && editor.documentID === documentId)
                    editor.revealMatch(blockId, "", 0)
            })
        }
    }

    // The quick switcher over the window, made on first use; find in the document.
    Loader {
        id: switcherLoader
        objectName: "switcherLoader"
        anchors.fill: parent
        z: 5
        active: false
        source: "qrc:/Tovra/SwitcherView.qml"
        onLoaded: item.open()
    }
    Connections {
        target: switcherLoader.item
        function onMatchOpened(documentId, blockId, todoId, position) {
            // Once the editor of the opened document exists and has placed its caret.
            Qt.callLater(() => {
                const editor = launchView.mainView.editor
                if (editor && editor.documentID === documentId && blockId !== "")
                    editor.revealMatch(blockId, todoId, position)
            })
        }
    }
    function openSwitcher() {
        if (switcherLoader.item)
            switcherLoader.item.open()
        else
            switcherLoader.active = true
    }
    function openFind() {
        const editor = launchView.mainView.editor
        if (editor)
            editor.openFind()
    }
    Shortcut {
        sequences: ["Ctrl+K", "Ctrl+P"]
        context: Qt.WindowShortcut
        onActivated: window.openSwitcher()
    }
    Shortcut {
        sequence: StandardKey.Find
        context: Qt.WindowShortcut
        onActivated: window.openFind()
    }

    Shortcut {
        sequence: StandardKey.New
        context: Qt.ApplicationShortcut
        onActivated: AppActions.newDocument()
    }
    Shortcut {
        sequence: "Ctrl+Shift+D"
        context: Qt.WindowShortcut
        onActivated: launchView.mainView.toggleDocumentList()
    }
    // The desktop's usual key for an app's main menu.
    Shortcut {
        sequence: "F10"
        onActivated: appMenuButton.openFromKeyboard()
    }
    Shortcut {
        sequence: StandardKey.Quit
        context: Qt.ApplicationShortcut
        onActivated: AppActions.quit()
    }
    UndoNotice {
        id: undoNotice
        objectName: "undoNotice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        Connections {
            target: AppActions
            function onUndoNotice(text, redone) { undoNotice.show(text, redone) }
        }
    }

    // F6, Shift+F6 and Tab at a region's edge move the keyboard between the top bar,
    // the document, the bottom bar and the tasks panel.
    KeyboardRegions {
        readonly property Item editorView: launchView.mainView.editor
        window: window
        topBar: topLeftCluster
        document: launchView.mainView.documentRegion
        bottomBar: editorView ? editorView.bottomBar : null
        tasksPanel: editorView ? editorView.tasksPanel : null
        editor: editorView ? editorView.controller : null
    }
    // Undo and redo of the newest change, whichever field has the focus.
    UndoShortcuts {
        window: window
        // Not under the switcher, whose field undoes its own typing.
        enabled: !AppNotices.showDocLimitNudge && !AppNotices.showAbout && !AppNotices.hasLastError
                 && !(switcherLoader.item && switcherLoader.item.visible)
        onUndoRequested: AppActions.undo()
        onRedoRequested: AppActions.redo()
    }
}
