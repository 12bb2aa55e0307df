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
    }
}
