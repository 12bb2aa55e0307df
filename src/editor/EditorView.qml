// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The editor of one document; built afresh for every document id, so focus,
// hover, drag, scroll and the picture cache start over on another document.
Item {
    id: editor

    required property string documentID
    readonly property alias controller: controller
    readonly property alias blockList: blockList
    // The keyboard's regions in the editor: the document, the bottom bar and the
    // tasks panel.
    readonly property alias writingArea: writingArea
    readonly property alias bottomBar: bottomBar
    readonly property alias tasksPanel: tasksPanelSlot
    // The alert of a failed picture import, once one was raised.
    readonly property var imageImportAlert: importAlert.item ? importAlert.item.alert : null
    readonly property alias findBar: findBar

    // Files were dropped on the document (the DropArea's drop event, valid while the
    // signal is handled); the window sorts them, and pictures come back to
    // controller.pictureDrop, into the gap it shows.
    signal filesDropped(QtObject drop)

    // Ctrl+F: the find bar opens, or takes the keyboard back.
    function openFind() { findBar.open() }
    // The caret at a position of a block's text (todoId: of that checklist item),
    // brought into view: where a result of the quick switcher points.
    function revealMatch(blockId, todoId, position) {
        if (todoId !== "")
            controller.todoFocusRequested(blockId, todoId, position)
        else
            controller.revealRequested(blockId, position, true)
    }

    EditorController {
        id: controller
        appState: AppState
        documentID: editor.documentID
    }

    CaretBlinkTimeout {}

    Item {
        id: writingColumn
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: tasksPanelSlot.left

        Item {
            id: writingArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: bottomBar.top

            BlockListView {
                id: blockList
                anchors.fill: parent
                controller: controller
                finder: findBar.finder
            }

            // Files dragged over the document: the gap the pictures would go into
            // follows the pointer (the list draws it). Above the blocks' own drop
            // areas, which take only the drag of a block.
            DropArea {
                objectName: "fileDropArea"
                anchors.fill: parent
                keys: ["text/uri-list"]
                function follow(drag) {
                    drag.accept(Qt.CopyAction)
                    const p = mapToItem(blockList.contentItem, drag.x, drag.y)
                    const row = blockList.indexAt(p.x, p.y)
                    const item = row >= 0 ? blockList.itemAtIndex(row) : null
                    controller.pictureDrop.hover(row, item ? p.y - item.y : 0, item ? item.height : 0, p.y < 0)
                }
                onEntered: (drag) => {
                    controller.pictureDrop.enter(drag)
                    follow(drag)
                }
                onPositionChanged: (drag) => follow(drag)
                onExited: controller.pictureDrop.leave()
                onDropped: (drop) => {
                    drop.accept(Qt.CopyAction)
                    editor.filesDropped(drop)
                    controller.pictureDrop.leave()
                }
            }

            TitlePill {
                objectName: "titlePill"
                anchors.top: parent.top
                anchors.topMargin: 40
                anchors.right: parent.right
                anchors.rightMargin: 24
                width: Math.min(implicitWidth, parent.width / 2)
                title: controller.title
                visible: !findBar.shown
            }

            FindBar {
                id: findBar
                objectName: "findBar"
                anchors.top: parent.top
                anchors.topMargin: 34
                anchors.right: parent.right
                anchors.rightMargin: 24
                z: 3
                blockList: blockList
                finder.documentID: editor.documentID
            }
        }

        EditorBottomBar {
            id: bottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: implicitHeight
            controller: controller
        }
    }

    // The tasks panel slides in from the trailing edge while it fades in, and
    // leaves the same way; each showing builds it afresh.
    Item {
        id: tasksPanelSlot
        objectName: "tasksPanelSlot"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 240 * shown
        clip: true

        readonly property bool wanted: TasksPanelShown.isTasksPanelShown
        property real shown: wanted ? 1 : 0
        Behavior on shown { TovraSpring { spring: TovraAnimation.smooth } }

        onWantedChanged: {
            if (wanted)
                tasksPanel.active = false
            tasksPanel.active = wanted || shown > 0
        }
        onShownChanged: {
            if (!wanted && shown <= 0)
                tasksPanel.active = false
        }

        // Loaded when first shown: it is hidden at every start.
        Loader {
            id: tasksPanel
            objectName: "tasksPanelLoader"
            active: tasksPanelSlot.wanted
            x: tasksPanelSlot.width - 240
            width: 240
            height: parent.height
            opacity: tasksPanelSlot.shown
            source: "qrc:/Tovra/TasksPanelView.qml"
        }
    }

    Loader {
        id: imageChooser
        active: false
        onLoaded: item.open()
    }

    Connections {
        target: controller.pictureImport
        function onChooserOpenChanged() {
            if (!controller.pictureImport.chooserOpen)
                return
            if (imageChooser.item)
                imageChooser.item.open()
            else
                imageChooser.setSource("qrc:/Tovra/ImageChooser.qml", { pictureImport: controller.pictureImport })
            imageChooser.active = true
        }
    }

    DeferredLoader {
        id: importAlert
        early: false
        needed: controller.pictureImport.hasError
        view: "qrc:/Tovra/ImageImportAlert.qml"
        viewProperties: ({ pictureImport: controller.pictureImport })
    }

    // Whether the editor puts the caret in its document as it appears: not while
    // the keyboard is somewhere else on purpose (the document list, say).
    property bool focusesOnAppearance: true
    // Right after the editor appears, once its first blocks exist.
    Component.onCompleted: if (focusesOnAppearance) Qt.callLater(controller.focusOnAppearance)
}
