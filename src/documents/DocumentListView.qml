// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Tovra

// The document list: a panel that slides in over the left of the window, below the
// top bar. It lists the work documents, the sparks and, folded, the archived ones.
// A click or Return opens a document (the keyboard goes to it); the Menu key,
// Shift+F10 or a right click offer pin, archive and delete, Delete asks to delete;
// Escape hides the list.
FocusScope {
    id: panel

    // Whether the list is shown (it slides while this changes).
    property bool shown: false
    readonly property alias model: listModel
    readonly property alias list: list
    readonly property bool sliding: slide.running
    // True while a deletion from the list may open another document: the editor
    // built for it leaves the keyboard here.
    property bool keepsKeyboard: false

    // A document was opened from the list: the keyboard goes to it.
    signal documentOpened()
    // Escape: hide the list and give the keyboard back.
    signal closeRequested()

    width: 288
    visible: shown || slide.running
    x: shown ? 10 : -width - 20
    Behavior on x { TovraSpring { id: slide; spring: TovraAnimation.smooth } }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Documents")

    DocumentListModel {
        id: listModel
        appState: AppState
        active: panel.shown
    }

    // Clicks on the panel stay in it (the window drag area is below).
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = false
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(0.10, 0.094, 0.085, 1)
        border.width: 0.5
        border.color: FirePalette.white(0.09)
    }

    Text {
        id: heading
        x: 18
        y: 14
        text: qsTr("Documents")
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: FirePalette.white(0.85)
    }

    ListView {
        id: list
        objectName: "documentList"
        anchors.fill: parent
        anchors.topMargin: 36
        anchors.bottomMargin: 8
        clip: true
        focus: true
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        currentIndex: -1
        reuseItems: true
        model: listModel
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Documents")

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            policy: ScrollBar.AsNeeded
            contentItem: Rectangle {
                implicitWidth: 4
                radius: 2
                color: FirePalette.white(scrollBar.pressed ? 0.3 : 0.18)
                visible: scrollBar.size < 1
            }
        }

        delegate: DocumentListRow {
            keyFocused: ListView.isCurrentItem && list.activeFocus
            onActivated: (row) => panel.activateRow(row)
            onContextMenuRequested: (row, px, py) => {
                list.currentIndex = row
                panel.openMenu(this, px, py)
            }
        }

        onActiveFocusChanged: if (activeFocus && currentIndex < 0) panel.selectOpenRow()

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                list.currentIndex = listModel.stepRow(list.currentIndex, event.key === Qt.Key_Down ? 1 : -1)
                list.positionViewAtIndex(list.currentIndex, ListView.Contain)
            } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                list.currentIndex = listModel.stepRow(-1, event.key === Qt.Key_Home ? 1 : -1)
                list.positionViewAtIndex(list.currentIndex, ListView.Contain)
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                panel.activateRow(list.currentIndex)
            } else if (event.key === Qt.Key_Delete && event.modifiers === Qt.NoModifier) {
                panel.askDelete(list.currentIndex)
            } else if (KeyPress.opensContextMenu(event)) {
                if (list.currentItem && !list.currentItem.isHeader)
                    panel.openMenu(list.currentItem, 24, list.currentItem.height - 4)
            } else if (event.key === Qt.Key_Escape) {
                panel.closeRequested()
            } else {
                return
            }
            event.accepted = true
        }
    }

    // The open document's row, or the first one, becomes the keyboard's place.
    function selectOpenRow() {
        listModel.flush()
        list.currentIndex = listModel.openRow >= 0 ? listModel.openRow : listModel.stepRow(-1, 1)
        if (list.currentIndex >= 0)
            list.positionViewAtIndex(list.currentIndex, ListView.Contain)
    }
    onShownChanged: if (shown) Qt.callLater(selectOpenRow)

    function activateRow(row) {
        list.currentIndex = row
        const wasHeader = list.currentItem && list.currentItem.isHeader
        if (listModel.activate(row) && !wasHeader)
            panel.documentOpened()
    }

    function askDelete(row) {
        list.currentIndex = row
        const item = list.currentItem
        if (!item || item.isHeader)
            return
        panel.askDeleteOf(item.documentId, item.title)
    }

    property Item menuRow: null
    function openMenu(rowItem, px, py) {
        menuRow = rowItem
        // A menu still fading out would not open again: a new one takes its place.
        if (menuLoader.item && menuLoader.item.visible)
            menuLoader.active = false
        menuLoader.active = true
        const menu = menuLoader.item
        menu.pinned = rowItem.isPinned
        menu.archived = rowItem.isArchived
        menu.documentId = rowItem.documentId
        menu.documentTitle = rowItem.title
        menu.popup(rowItem, px, py)
        menu.currentIndex = 0
    }

    Loader {
        id: menuLoader
        active: false
        sourceComponent: DocumentListMenu {
            objectName: "documentListMenu"
            property string documentId
            property string documentTitle
            onPinTriggered: listModel.togglePinned(documentId)
            onArchiveTriggered: listModel.toggleArchived(documentId)
            onDeleteTriggered: panel.askDeleteOf(documentId, documentTitle)
            // The keyboard goes back to the list, unless the delete alert took it.
            onAboutToHide: if (panel.shown && !(panel.deleteAlert && panel.deleteAlert.visible)) list.forceActiveFocus()
        }
    }

    // Built the first time it is needed.
    readonly property var deleteAlert: deleteAlertLoader.item
    Loader {
        id: deleteAlertLoader
        active: false
        sourceComponent: DocumentListDeleteAlert {
            objectName: "documentDeleteAlert"
            onDeleteConfirmed: (id) => {
                panel.keepsKeyboard = true
                listModel.deleteDocument(id)
                panel.keepsKeyboard = false
                list.forceActiveFocus()
                panel.selectOpenRow()
            }
            onAboutToHide: if (panel.shown) list.forceActiveFocus()
        }
    }
    function askDeleteOf(id, title) {
        deleteAlertLoader.active = true
        deleteAlert.ask(id, title)
    }
}
