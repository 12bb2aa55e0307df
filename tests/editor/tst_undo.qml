// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// Ctrl+Z and its partners as the window takes them: the document's history runs,
// never a text field's own undo beside it, and the caret comes back with the text.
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

    UndoShortcuts {
        id: undoKeys
        onUndoRequested: AppActions.undo()
        onRedoRequested: AppActions.redo()
    }

    TestCase {
        name: "UndoKeys"
        when: windowShown

        property var editor: null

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
        function fieldOf(index) {
            return findNamed(editor.blockList.itemFor(EditorTest.blockId(index)), "blockTextEdit")
        }

        function test_oneStackWhateverHasTheFocus() {
            undoKeys.window = root.Window.window
            const id = EditorTest.openDocument(["textLarge", "textSmall"], ["Title", ""])
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            waitForRendering(editor)
            const field = fieldOf(1)
            field.forceActiveFocus()
            keyClick("a")
            keyClick("b")
            compare(EditorTest.contents(), ["Title", "ab"])
            verify(AppActions.canUndo)
            editor.controller.addBlock(BlockType.Divider)
            compare(EditorTest.types(), ["textLarge", "textSmall", "divider"])
            verify(field.activeFocus)

            // The field has the focus, yet the document's newest step is undone and
            // the field keeps its text.
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(EditorTest.types(), ["textLarge", "textSmall"])
            compare(field.text, "ab")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(EditorTest.contents(), ["Title", ""])
            compare(field.text, "")
            verify(field.activeFocus)
            compare(field.cursorPosition, 0)
            verify(AppActions.canRedo)

            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(field.text, "ab")
            compare(field.cursorPosition, 2)
            keyClick(Qt.Key_Y, Qt.ControlModifier)
            compare(EditorTest.types(), ["textLarge", "textSmall", "divider"])
            verify(!AppActions.canRedo)
            undoKeys.window = null
        }

        // Ctrl+V of several blocks' worth splits the block at the caret around them,
        // and one undo gives the block back as it was.
        function test_pastedBlocks_data() {
            const markdown = "# Head\n\nPara **b**\n\n- [x] done\n- open\n\n---"
            return [
                { tag: "plain text that is Markdown", type: "", data: markdown, plain: markdown,
                  keys: Qt.ControlModifier, block: "textSmall",
                  types: ["textLarge", "textSmall", "textLarge", "textSmall", "sticky", "divider", "textSmall"],
                  contents: ["Title", "Hello", "Head", "Para b", "", "", " world"], todos: ["+done", "open"] },
                { tag: "text/markdown beside other text", type: "text/markdown", data: "> quoted\n\n```\nx\n```",
                  plain: "quoted x", keys: Qt.ControlModifier, block: "textSmall",
                  types: ["textLarge", "textSmall", "quote", "code", "textSmall"],
                  contents: ["Title", "Hello", "quoted", "x", " world"] },
                { tag: "a web page", type: "text/html",
                  data: "<h2>Head</h2><p>para <b>b</b></p><script>x()</script><img src=\"https://example.org/a.png\">",
                  plain: "Head\npara b", keys: Qt.ControlModifier, block: "textSmall",
                  types: ["textLarge", "textSmall", "textLarge", "textSmall", "textSmall"],
                  contents: ["Title", "Hello", "Head", "para b", " world"] },
                { tag: "Ctrl+Shift+V pastes plain text", type: "", data: "**a**\n\nb", plain: "**a**\n\nb",
                  keys: Qt.ControlModifier | Qt.ShiftModifier, block: "textSmall",
                  types: ["textLarge", "textSmall", "textSmall"], contents: ["Title", "Hello**a**", "\nb world"] },
                { tag: "a single line", type: "text/markdown", data: "**one** line", plain: "**one** line",
                  keys: Qt.ControlModifier, block: "textSmall",
                  types: ["textLarge", "textSmall"], contents: ["Title", "Hello**one** line world"] },
                { tag: "in a code block", type: "", data: "# a\n\nb", plain: "# a\n\nb",
                  keys: Qt.ControlModifier, block: "code",
                  types: ["textLarge", "code", "textSmall"], contents: ["Title", "Hello# a", "\nb world"] },
            ]
        }
        function test_pastedBlocks(data) {
            undoKeys.window = root.Window.window
            const id = EditorTest.openDocument(["textLarge", data.block], ["Title", "Hello world"])
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            waitForRendering(editor)
            const field = fieldOf(1)
            field.forceActiveFocus()
            field.cursorPosition = 5
            if (data.type === "")
                EditorTest.setClipboard(data.plain)
            else
                EditorTest.setClipboardAs(data.type, data.data, data.plain)
            keyClick(Qt.Key_V, data.keys)
            compare(EditorTest.types(), data.types)
            compare(EditorTest.contents(), data.contents)
            if (data.todos)
                compare(EditorTest.todos(4), data.todos)

            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(EditorTest.types(), ["textLarge", data.block])
            compare(EditorTest.contents(), ["Title", "Hello world"])
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(EditorTest.types(), data.types)
            undoKeys.window = null
        }

        // A picture on the clipboard becomes an image block after the block, its bytes
        // as they were, once it is found to decode.
        function test_pastedPicture() {
            undoKeys.window = root.Window.window
            const id = EditorTest.openDocument(["textLarge", "textSmall"], ["Title", "Hello world"])
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            waitForRendering(editor)
            const field = fieldOf(1)
            field.forceActiveFocus()
            field.cursorPosition = 5
            EditorTest.setClipboardPicture()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryVerify(() => EditorTest.types().length === 4, 10000)
            compare(EditorTest.types(), ["textLarge", "textSmall", "image", "textSmall"])
            compare(EditorTest.contents(), ["Title", "Hello world", "", ""])
            verify(EditorTest.holdsPastedPicture(2))
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(EditorTest.types(), ["textLarge", "textSmall"])
            undoKeys.window = null
        }

        // A long paste is read on a worker and goes in whole, as one step, when read.
        function test_longPasteGoesInWhenRead() {
            undoKeys.window = root.Window.window
            const id = EditorTest.openDocument(["textLarge", "textSmall"], ["Title", "Hello world"])
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            waitForRendering(editor)
            const field = fieldOf(1)
            field.forceActiveFocus()
            field.cursorPosition = 5
            // A long list goes on in cards of 500 items, which draw in a moment each.
            EditorTest.setClipboard("- [x] item\n".repeat(100000))
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryVerify(() => EditorTest.types().length === 203, 20000)
            compare(EditorTest.types().slice(0, 3), ["textLarge", "textSmall", "sticky"])
            compare(EditorTest.types()[202], "textSmall")
            compare(EditorTest.contents()[202], " world")
            compare(EditorTest.todos(201), Array(500).fill("+item"))
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(EditorTest.contents(), ["Title", "Hello world"])
            undoKeys.window = null
        }
    }
}
