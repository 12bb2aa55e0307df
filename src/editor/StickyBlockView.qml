// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A checklist card: a small header with the add button, then one row per item.
Item {
    id: card

    property Item block
    readonly property EditorController controller: block.controller

    implicitHeight: frame.height + 8

    // The block's hover buttons stand beside the add button, in line with it,
    // rather than over or against it.
    readonly property real hoverButtonsInset: 14 + addButton.width + 12
    readonly property real hoverButtonsCenterY: frame.y + addButton.y + addButton.height / 2
    // The caret into one of the items, made now if need be.
    function takeTodoFocus(todoId, cursorPosition) {
        const row = items.rowOfId(todoId)
        if (row < 0)
            return
        rows.forceLayout()
        if (!rows.itemAtIndex(row))
            rows.positionViewAtIndex(row, ListView.Contain)
        const item = rows.itemAtIndex(row)
        if (item)
            item.takeFocus(cursorPosition)
    }

    TodoListModel {
        id: items
        todos: card.block.todos
    }

    Rectangle {
        id: frame
        y: 4
        width: parent.width
        height: column.implicitHeight
        radius: 10
        color: FirePalette.white(0.025)
        border.width: 0.5
        border.color: FirePalette.white(0.04)

        Column {
            id: column
            width: parent.width

            Item {
                width: parent.width
                height: header.implicitHeight + 20

                Row {
                    id: header
                    x: 14
                    y: 12
                    spacing: 6
                    Icon {
                        name: "checklist"
                        size: 12
                        color: FirePalette.white(0.3)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: qsTr("Sticky")
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: FirePalette.white(0.35)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                Item {
                    id: addButton
                    objectName: "addTodoButton"
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Add item")
                    Accessible.onPressAction: card.controller.addTodo(card.block.blockId)
                    width: 22
                    height: 22
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: header.verticalCenter
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: FirePalette.white(addMouse.containsMouse ? 0.1 : 0.06)
                    }
                    Icon {
                        anchors.centerIn: parent
                        name: "plus"
                        size: 10
                        font.weight: Font.Medium
                        color: FirePalette.white(0.4)
                    }
                    MouseArea {
                        id: addMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: card.controller.addTodo(card.block.blockId)
                    }
                }
            }

            ListView {
                id: rows
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Sticky")
                x: 10
                width: parent.width - 20
                height: contentHeight + 12
                interactive: false
                spacing: 2
                model: items
                delegate: TodoRow {
                    width: rows.width
                    controller: card.controller
                    blockId: card.block.blockId
                    finder: card.block.listView ? card.block.listView.finder : null
                }
                add: Transition {
                    TovraSpring { property: "opacity"; from: 0; to: 1; spring: TovraAnimation.bouncy }
                    TovraSpring { property: "x"; from: -12; to: 0; spring: TovraAnimation.bouncy }
                }
                remove: Transition {
                    TovraSpring { property: "opacity"; to: 0; spring: TovraAnimation.smooth }
                    TovraSpring { property: "x"; to: -12; spring: TovraAnimation.smooth }
                }
                displaced: Transition {
                    TovraSpring { property: "y"; spring: TovraAnimation.smooth }
                }
            }
        }
    }
}
