// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// One row of the task list: a document's title, or an item with its tick, its
// text and the cross that deletes it. Rows have no hover state.
Item {
    id: row

    required property bool isTitle
    required property string documentId
    required property string blockId
    required property string itemId
    required property string text
    required property bool done
    property TaskListModel tasks

    implicitHeight: isTitle ? 10 + title.implicitHeight + 4 : Math.max(22, label.implicitHeight) + 6

    Text {
        id: title
        visible: row.isTitle
        Accessible.role: Accessible.Heading
        x: 12
        y: 10
        width: row.width - 24
        text: row.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 8
        font.bold: true
        font.letterSpacing: 0.5
        color: FirePalette.white(0.4)
    }

    // An item as a screen reader knows it: a check box with its text, and the
    // cross inside it the button that deletes it.
    Item {
        visible: !row.isTitle
        Accessible.role: Accessible.CheckBox
        Accessible.name: row.text
        Accessible.checkable: true
        Accessible.checked: row.done
        Accessible.onToggleAction: row.tasks.toggleTodo(row.documentId, row.blockId, row.itemId)
        Accessible.onPressAction: row.tasks.toggleTodo(row.documentId, row.blockId, row.itemId)
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12

        Item {
            id: tick
            objectName: "taskTick"
            width: 22
            height: 22
            anchors.verticalCenter: parent.verticalCenter

            property real grown: row.done ? 1.1 : 1.0
            Behavior on grown { TovraSpring { response: 0.3; damping: 0.6 } }

            // The glow of a done tick: one soft disc, cheap in a long list.
            Rectangle {
                visible: row.done
                anchors.centerIn: parent
                width: 18
                height: 18
                radius: 9
                color: FirePalette.withOpacity(FirePalette.amber, 0.18)
                scale: tick.grown
            }
            Icon {
                anchors.centerIn: parent
                name: row.done ? "checkmark.circle.fill" : "circle"
                size: 13
                color: row.done ? FirePalette.withOpacity(FirePalette.amber, 0.85) : FirePalette.white(0.35)
                scale: tick.grown
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.tasks.toggleTodo(row.documentId, row.blockId, row.itemId)
            }
        }

        Text {
            id: label
            objectName: "taskText"
            Accessible.ignored: true
            anchors.left: tick.right
            anchors.leftMargin: 8
            anchors.right: cross.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            font.weight: Font.Medium
            color: FirePalette.white(row.done ? 0.3 : 0.8)

            Rectangle {
                visible: row.done
                y: Math.round(parent.height / 2)
                width: Math.min(parent.width, parent.contentWidth)
                height: 1
                color: FirePalette.white(0.25)
            }
        }

        Item {
            id: cross
            objectName: "taskDelete"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Delete")
            Accessible.onPressAction: row.tasks.deleteTodo(row.documentId, row.blockId, row.itemId)
            width: 16
            height: 16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            Icon {
                anchors.centerIn: parent
                name: "xmark"
                size: 7
                font.weight: Font.Medium
                color: FirePalette.white(0.3)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.tasks.deleteTodo(row.documentId, row.blockId, row.itemId)
            }
        }
    }
}
