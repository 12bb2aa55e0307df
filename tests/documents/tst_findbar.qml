// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// The find bar in the editor: its "3 of 12" as the user moves between matches and
// edits the document, the marks in the fields, and Escape leaving the current match
// selected.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: editorComponent
        EditorView {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test
        name: "FindBar"
        when: windowShown

        property var editor: null
        readonly property var types: ["textLarge", "textSmall", "quote", "code", "sticky", "textSmall"]
        readonly property var texts: ["Cat title", "a cat and a CAT", "cat quote", "cat = 1", "buy cat food", "none"]

        function init() {
            const id = documentsTest.openDocument(types, texts)
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            verify(editor)
            waitForRendering(editor)
            editor.openFind()
            tryVerify(() => editor.findBar.field.activeFocus)
        }
        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function tally() { return findNamed(editor.findBar, "findTally").text }

        function test_count_data() {
            return [
                { tag: "typed", keys: [], tally: "1 of 6" },
                { tag: "Return twice", keys: [[Qt.Key_Return, 0], [Qt.Key_Return, 0]], tally: "3 of 6" },
                { tag: "Shift+Return goes back round the start", keys: [[Qt.Key_Return, Qt.ShiftModifier]],
                  tally: "6 of 6" },
                { tag: "F3 and Shift+F3", keys: [[Qt.Key_F3, 0], [Qt.Key_F3, 0], [Qt.Key_F3, Qt.ShiftModifier]],
                  tally: "2 of 6" },
                { tag: "Return goes round the end", keys: [[Qt.Key_Return, 0], [Qt.Key_Return, 0],
                  [Qt.Key_Return, 0], [Qt.Key_Return, 0], [Qt.Key_Return, 0], [Qt.Key_Return, 0]], tally: "1 of 6" },
            ]
        }
        function test_count(data) {
            keyClick(Qt.Key_C)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_T)
            compare(tally(), "1 of 6")
            for (const [key, modifiers] of data.keys)
                keyClick(key, modifiers)
            compare(tally(), data.tally)
            compare(documentsTest.contents(), texts)
        }

        function test_noMatch_data() {
            return [
                { tag: "nothing", query: "zebra", tally: "No matches" },
                { tag: "regular expression characters", query: ".*[", tally: "No matches" },
                { tag: "markdown characters", query: "**", tally: "No matches" },
                { tag: "one character", query: "=", tally: "1 of 1" },
            ]
        }
        function test_noMatch(data) {
            editor.findBar.field.text = data.query
            compare(tally(), data.tally)
            keyClick(Qt.Key_Return)
            compare(tally(), data.tally)
        }

        // Matches follow an edit made while the bar is open, and so do the marks.
        function test_followsEdits() {
            editor.findBar.field.text = "cat"
            compare(tally(), "1 of 6")
            const marks = findNamed(editor.blockList.itemFor(documentsTest.blockId(5)), "findMarks")
            compare(marks.count, 0)
            editor.controller.handleTextChange(documentsTest.blockId(5), "one cat, two cats")
            tryVerify(() => tally() === "1 of 8")
            tryCompare(marks, "count", 2)
        }

        // Text selected in the document when the bar opens is what it finds, from there.
        function test_selectionBecomesTheQuery_data() {
            return [
                { tag: "the first of a block", block: 2, start: 0, tally: "4 of 6" },
                { tag: "the second of a block", block: 1, start: 12, tally: "3 of 6" },
            ]
        }
        function test_selectionBecomesTheQuery(data) {
            keyClick(Qt.Key_Escape)
            const edit = findNamed(editor.blockList.itemFor(documentsTest.blockId(data.block)), "blockTextEdit")
            edit.forceActiveFocus()
            edit.select(data.start, data.start + 3)
            editor.openFind()
            compare(editor.findBar.field.text.toLowerCase(), "cat")
            compare(tally(), data.tally)
            tryVerify(() => editor.findBar.field.activeFocus)
        }

        // A new query starts at the caret: the first match there or after it.
        function test_startsAtTheCaret() {
            keyClick(Qt.Key_Escape)
            const edit = findNamed(editor.blockList.itemFor(documentsTest.blockId(1)), "blockTextEdit")
            edit.forceActiveFocus()
            edit.cursorPosition = 4
            editor.openFind()
            editor.findBar.field.text = "cat"
            compare(tally(), "3 of 6")
            editor.findBar.field.text = "quote"
            compare(tally(), "1 of 1")
        }

        // Escape closes the bar with the current match selected in its field.
        function test_escapeSelectsTheCurrentMatch() {
            editor.findBar.field.text = "cat"
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Return)
            compare(tally(), "3 of 6")
            keyClick(Qt.Key_Escape)
            verify(!editor.findBar.visible)
            const focused = root.Window.window.activeFocusItem
            verify(focused)
            compare(focused.selectedText, "CAT")
            compare(documentsTest.contents(), texts)
        }
    }
}
