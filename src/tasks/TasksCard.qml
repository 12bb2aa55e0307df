// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import Tovra

// Every checklist item of every document, grouped under the documents' titles,
// with the open ones counted in the header and a field that adds a task to the
// open document.
PanelCard {
    id: card
    Accessible.name: qsTr("TASKS")

    required property TasksPanelController controller
    readonly property TaskListModel tasks: controller.taskList

    padding: 0

    Column {
        Item {
            width: parent.width
            height: 16 + header.height + 12

            Row {
                id: header
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 6

                Icon {
                    name: "flame.fill"
                    size: 10
                    color: FirePalette.withOpacity(FirePalette.amber, 0.9)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: qsTr("TASKS")
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.bold: true
                    font.letterSpacing: 1.2
                    color: FirePalette.white(0.7)
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item {
                objectName: "pendingBadge"
                visible: card.tasks.pendingCount > 0
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: header.verticalCenter
                width: badgeText.implicitWidth + 14
                height: badgeText.implicitHeight + 6

                SoftShadow {
                    anchors.fill: parent
                    color: FirePalette.amber
                    strength: 0.3
                    blur: 6
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: FirePalette.withOpacity(FirePalette.amber, 0.2)
                }
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.tasks.pendingCount
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: Font.ExtraBold
                    color: FirePalette.amber
                }
            }
        }

        Item {
            width: parent.width
            height: quickAdd.height

            Rectangle {
                id: quickAdd
                x: 12
                width: parent.width - 24
                height: Math.max(field.implicitHeight, plus.implicitHeight) + 18
                radius: 8
                color: FirePalette.white(0.1)

                Icon {
                    id: plus
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "plus.circle"
                    size: 11
                    color: FirePalette.white(0.4)
                }
                TextField {
                    id: field
                    objectName: "quickAddField"
                    // Its typing is not the document's: Ctrl+Z undoes it here (UndoShortcuts).
                    readonly property bool undoesItsOwnTyping: true
                    anchors.left: plus.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    background: null
                    placeholderText: qsTr("Add task...")
                    placeholderTextColor: FirePalette.white(0.3)
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: FirePalette.white(0.8)
                    selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.4)
                    selectedTextColor: "white"
                    selectByMouse: true
                    onAccepted: {
                        if (card.controller.submitQuickTask(text))
                            text = ""
                    }
                }
            }
        }

        // At most 160 high with its 4 above and below, then 8 of space.
        Item {
            width: parent.width
            height: (card.tasks.isEmpty ? 4 + 14 + noTasks.implicitHeight + 14 + 4 : list.height) + 8

            Text {
                id: noTasks
                objectName: "noTasks"
                visible: card.tasks.isEmpty
                y: 4 + 14
                width: parent.width
                text: qsTr("No tasks yet.")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 10
                color: FirePalette.white(0.4)
            }

            ListView {
                id: list
                objectName: "taskList"
                visible: !card.tasks.isEmpty
                width: parent.width
                height: Math.min(contentHeight + 8, 160)
                topMargin: 4
                bottomMargin: 4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: card.tasks
                ScrollBar.vertical: ScrollBar {
                    policy: list.contentHeight + 8 > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                delegate: TaskRow {
                    width: list.width
                    tasks: card.tasks
                }
            }
        }
    }
}
