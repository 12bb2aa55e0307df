// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// One checklist item: the tick, its text and the cross that deletes it.
Item {
    id: row

    required property string todoId
    required property string text
    required property bool done
    property EditorController controller
    property string blockId
    // Find in the document, whose matches are marked here too.
    property FindInDocument finder: null

    implicitHeight: Math.max(24, field.implicitHeight) + 8

    // The caret goes into the item's text (-1: at its end).
    function takeFocus(cursorPosition) {
        field.forceActiveFocus()
        field.cursorPosition = cursorPosition < 0 ? field.length : Math.min(cursorPosition, field.length)
    }

    // 0 open, 1 done: colour and strike-through follow it.
    property real doneProgress: done ? 1 : 0
    Behavior on doneProgress { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    property real tickProgress: done ? 1 : 0
    Behavior on tickProgress { TovraSpring { spring: TovraAnimation.micro } }

    Item {
        id: tick
        objectName: "todoTick"
        // The item as a screen reader knows it: a check box with its text.
        Accessible.role: Accessible.CheckBox
        Accessible.name: row.text
        Accessible.checkable: true
        Accessible.checked: row.done
        Accessible.onToggleAction: row.controller.toggleTodo(row.blockId, row.todoId)
        Accessible.onPressAction: row.controller.toggleTodo(row.blockId, row.todoId)
        x: 4
        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        Icon {
            anchors.centerIn: parent
            name: row.done ? "checkmark.circle.fill" : "circle"
            size: 14
            color: row.done ? FirePalette.withOpacity(FirePalette.amber, 0.6) : FirePalette.white(0.2)
            Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
            scale: 0.85 + 0.15 * (row.done ? row.tickProgress : 1 - row.tickProgress)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: row.controller.toggleTodo(row.blockId, row.todoId)
        }
    }

    PlainTextField {
        id: field
        objectName: "todoField"
        anchors.left: tick.right
        anchors.leftMargin: 8
        anchors.right: cross.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        // Where a Controls field in the Basic style sets its text.
        leftPadding: 4
        placeholderText: qsTr("To do...")
        placeholderTextColor: FirePalette.white(0.25)
        font.pixelSize: 13
        textColor: FirePalette.white(0.6 - 0.35 * row.doneProgress)
        selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.4)
        selectedTextColor: "white"
        selectByMouse: true

        Component.onCompleted: text = row.text
        onTextChanged: row.controller.setTodoText(row.blockId, row.todoId, text)
        // Return only ends editing.
        onAccepted: focus = false
        onActiveFocusChanged: row.controller.caret.focusChanged(row.blockId, row.todoId, activeFocus, cursorPosition)
        // Tab and Shift+Tab go on to the next and previous place of the document.
        Keys.onPressed: (event) => {
            const tab = KeyPress.tabStep(event)
            if (tab !== 0)
                event.accepted = row.controller.caret.tab(row.blockId, row.todoId, tab > 0)
        }

        FindMarks {
            z: -1
            // A TextInput places its rectangles without its padding.
            x: field.leftPadding
            width: parent.width
            height: parent.height
            visible: row.finder !== null && row.finder.active
            finder: row.finder
            textEdit: field
            blockId: row.blockId
            todoId: row.todoId
            color: FirePalette.amber
        }

        Rectangle {
            visible: row.doneProgress > 0
            opacity: row.doneProgress
            x: 0
            y: Math.round(parent.height / 2)
            width: Math.min(parent.width, parent.contentWidth)
            height: 1
            color: FirePalette.white(0.15)
        }
    }
    Connections {
        target: row
        function onTextChanged() {
            if (field.text !== row.text)
                field.text = row.text
        }
    }

    Item {
        id: cross
        objectName: "todoDelete"
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Delete")
        Accessible.onPressAction: row.controller.deleteTodo(row.blockId, row.todoId)
        width: 24
        height: 24
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        Icon {
            anchors.centerIn: parent
            name: "xmark"
            size: 9
            font.weight: Font.Medium
            color: FirePalette.white(0.2)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: row.controller.deleteTodo(row.blockId, row.todoId)
        }
    }
}
