// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The large title written over a banner; multi-line, stored exactly as typed.
Item {
    id: titleField

    property EditorController controller
    property string blockId
    property string title
    // Find in the document, whose matches are marked here too.
    property FindInDocument finder: null

    implicitHeight: edit.implicitHeight

    function takeFocus(cursorPosition) {
        edit.forceActiveFocus()
        edit.cursorPosition = cursorPosition < 0 ? edit.length : Math.min(cursorPosition, edit.length)
    }

    function selectRange(start, length) {
        edit.forceActiveFocus()
        edit.select(start, Math.min(start + length, edit.length))
    }

    onTitleChanged: if (edit.text !== title) edit.text = title

    // The marked word under a scene position: {start, length, word}, or empty.
    function markAt(sceneX, sceneY) {
        const p = edit.mapFromItem(null, sceneX, sceneY)
        return spellingMarks.markUnder(edit, p.x, p.y)
    }
    function markAtCaret() { return spellingMarks.markAt(edit.cursorPosition) }
    // A chosen suggestion goes where typing goes: the banner title's handler.
    function replaceText(start, length, replacement) {
        const text = edit.text.slice(0, start) + replacement + edit.text.slice(start + length)
        titleField.controller.setBannerTitle(titleField.blockId, text)
        edit.text = text
        edit.cursorPosition = start + replacement.length
    }

    // A soft dark shadow under the letters: a few offset copies of the text.
    Repeater {
        model: [[0, 4], [-2, 4], [2, 4], [0, 6], [0, 2]]
        Text {
            required property var modelData
            x: modelData[0]
            y: modelData[1]
            width: edit.width
            text: edit.text
            font: edit.font
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Qt.rgba(0, 0, 0, 0.12)
        }
    }

    Text {
        objectName: "bannerPlaceholder"
        Accessible.ignored: true
        visible: titleField.title === "" && edit.length === 0 && edit.preeditText === ""
        text: qsTr("Untitled")
        font: edit.font
        color: FirePalette.white(0.4)
    }

    TextEdit {
        id: edit
        objectName: "bannerTitleEdit"
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Title")
        Accessible.editable: true
        Accessible.multiLine: true
        width: parent.width
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        font.pixelSize: 38
        font.weight: Font.Bold
        color: FirePalette.white(0.98)
        selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.4)
        selectedTextColor: "white"

        SpellingMarks {
            id: spellingMarks
            document: edit.textDocument
            cursorPosition: edit.cursorPosition
            editing: edit.activeFocus
        }

        SpellingUnderlines {
            objectName: "spellingUnderlines"
            anchors.fill: parent
            marks: spellingMarks
            textEdit: edit
            color: FirePalette.ember
        }
        FindMarks {
            z: -1
            anchors.fill: parent
            visible: titleField.finder !== null && titleField.finder.active
            finder: titleField.finder
            textEdit: edit
            blockId: titleField.blockId
            color: FirePalette.amber
        }

        Component.onCompleted: text = titleField.title
        // Only the user's changes: showing the stored title writes nothing.
        onTextChanged: if (text !== titleField.title) titleField.controller.setBannerTitle(titleField.blockId, text)
        onActiveFocusChanged: titleField.controller.caret.focusChanged(titleField.blockId, "", activeFocus,
                                                                       cursorPosition)
        // A title holds no tab: Tab moves on.
        Keys.onPressed: (event) => {
            const tab = KeyPress.tabStep(event)
            if (tab !== 0)
                event.accepted = titleField.controller.caret.tab(titleField.blockId, "", tab > 0)
        }
    }
}
