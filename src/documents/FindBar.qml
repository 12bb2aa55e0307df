// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// Find in the document: a small bar over the top of the editor. Every match is
// marked (FindMarks in the fields), the current one stronger; Return and F3 go to
// the next, Shift+Return and Shift+F3 to the previous, each bringing its block
// into view. Escape closes and leaves the caret on the current match, selected.
FocusScope {
    id: bar

    // The editor's column of blocks, which brings a match into view.
    property Item blockList
    property alias finder: finder
    readonly property bool shown: finder.active
    readonly property alias field: field

    width: 340
    height: 40
    visible: shown
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Find in Document")
    Accessible.ignored: !shown
    // Escape on any of its controls closes it.
    Keys.onEscapePressed: bar.close()

    FindInDocument {
        id: finder
        appState: AppState
        onRevealRequested: (blockId, todoId, start, length) => bar.reveal(blockId, todoId, start, length, false)
    }

    // Opens the bar (or, open, takes the keyboard back to it) with its text selected.
    // A word selected in the document, on one line, becomes the query.
    function open() {
        const focused = Window.window ? Window.window.activeFocusItem : null
        const selected = focused && focused !== field && typeof focused.selectedText === "string"
                       ? focused.selectedText : ""
        // A selection made forwards has the caret at its end: the search starts at its start.
        const back = selected !== "" && focused.cursorPosition === focused.selectionEnd ? selected.length : 0
        if (selected !== "" && selected.indexOf("\n") < 0 && selected.indexOf("\u2029") < 0)
            field.text = selected
        const wasOpen = finder.active
        field.forceActiveFocus()
        // The field has the keyboard now: where the caret left the document is known.
        const caret = bar.blockList ? bar.blockList.controller.caret.lastCaret() : ({})
        if (!wasOpen && caret.blockId !== undefined && caret.todoId === "")
            finder.startFrom(caret.blockId, caret.position < 0 ? -1 : Math.max(0, caret.position - back))
        finder.active = true
        field.selectAll()
        finder.revealCurrent()
    }
    // Closes it; the caret goes to the current match, selected, or back where it was.
    function close() {
        finder.refresh()
        const match = finder.currentMatchPlace()
        finder.active = false
        if (match.blockId !== undefined)
            bar.reveal(match.blockId, match.todoId, match.start, match.length, true)
        else if (bar.blockList)
            bar.blockList.controller.caret.giveBack()
    }

    function reveal(blockId, todoId, start, length, select) {
        const list = bar.blockList
        const item = list ? list.itemFor(blockId) : null
        if (!item)
            return
        if (select && todoId !== "")
            item.takeTodoFocus(todoId, start)
        else if (select)
            item.selectRange(start, length)
        else
            item.revealRange(todoId, start, length)
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: FirePalette.deepBackground
        border.width: 1
        border.color: FirePalette.white(0.08)
    }

    Icon {
        id: glass
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "magnifyingglass"
        size: 13
        color: FirePalette.white(0.4)
        Accessible.ignored: true
    }

    PlainTextField {
        id: field
        objectName: "findField"
        // Its typing is not the document's: Ctrl+Z undoes it here (UndoShortcuts).
        readonly property bool undoesItsOwnTyping: true
        anchors.left: glass.right
        anchors.leftMargin: 8
        anchors.right: tally.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 28
        focus: true
        placeholderText: qsTr("Find")
        font.pixelSize: 13
        textColor: FirePalette.white(0.9)
        selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.4)
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Find")
        Accessible.ignored: !bar.shown
        onTextChanged: {
            finder.query = text
            finder.revealCurrent()
        }
        Keys.onPressed: (event) => {
            const shift = (event.modifiers & Qt.ShiftModifier) !== 0
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                shift ? finder.previous() : finder.next()
                event.accepted = true
            } else if (event.key === Qt.Key_Escape) {
                bar.close()
                event.accepted = true
            }
        }
    }

    Text {
        id: tally
        objectName: "findTally"
        anchors.right: previousButton.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: field.text.trim() === "" ? "" : finder.count === 0 ? qsTr("No matches")
                                        : qsTr("%1 of %2").arg(finder.current).arg(finder.count)
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: finder.count === 0 ? FirePalette.white(0.35) : FirePalette.white(0.6)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        // A hidden bar, or an empty count, is nothing to read.
        Accessible.ignored: !bar.shown || text === ""
    }

    component BarButton: Item {
        id: button
        property string icon
        property string name
        signal activated()
        width: 24
        height: 24
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: name
        Accessible.ignored: !bar.shown
        Accessible.onPressAction: activated()
        Keys.onPressed: (event) => KeyPress.handle(event, button.activated)
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: FirePalette.white(buttonMouse.pressed ? 0.14 : buttonMouse.containsMouse ? 0.08 : 0)
        }
        Icon {
            anchors.centerIn: parent
            name: button.icon
            size: 13
            color: FirePalette.white(buttonMouse.containsMouse ? 0.85 : 0.5)
        }
        MouseArea {
            id: buttonMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.activated()
        }
        KeyFocusFrame { radius: height / 2 }
    }

    BarButton {
        id: previousButton
        objectName: "findPrevious"
        anchors.right: nextButton.left
        icon: "chevron.up"
        name: qsTr("Previous Match")
        onActivated: finder.previous()
    }
    BarButton {
        id: nextButton
        objectName: "findNext"
        anchors.right: closeButton.left
        icon: "chevron.down"
        name: qsTr("Next Match")
        onActivated: finder.next()
    }
    BarButton {
        id: closeButton
        objectName: "findClose"
        anchors.right: parent.right
        anchors.rightMargin: 8
        icon: "xmark"
        name: qsTr("Close Find")
        onActivated: bar.close()
    }

    Shortcut {
        sequences: ["F3", "Ctrl+G"]
        enabled: finder.active
        context: Qt.WindowShortcut
        onActivated: finder.next()
    }
    Shortcut {
        sequences: ["Shift+F3", "Ctrl+Shift+G"]
        enabled: finder.active
        context: Qt.WindowShortcut
        onActivated: finder.previous()
    }
}
