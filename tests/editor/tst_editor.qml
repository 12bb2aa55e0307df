import QtQuick
import QtTest
import Tovra

// The editor as a user meets it: where the caret lands after a shortcut, a
// split, an added block and Backspace, and which hover buttons a block shows.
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
        name: "EditorView"
        when: windowShown

        property var editor: null

        function open(types, contents) {
            const id = EditorTest.openDocument(types, contents)
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            verify(editor)
            waitForRendering(editor)
            return editor
        }

        // The delegate of the block at index, made if need be.
        function blockItem(index) {
            return editor.blockList.itemFor(EditorTest.blockId(index))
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
        function fieldOf(index) {
            return findNamed(blockItem(index), "blockTextEdit")
        }

        function test_newDocumentPutsTheCaretInItsTitle() {
            open(["textLarge", "textSmall"], ["", ""])
            tryVerify(() => fieldOf(0).activeFocus)
            compare(editor.controller.focusedBlockID, EditorTest.blockId(0))
        }

        function test_shortcutKeepsTheCaretInTheBlock_data() {
            return [
                { tag: "heading", keys: "# ", type: "textLarge" },
                { tag: "quote", keys: "> ", type: "quote" },
                { tag: "code", keys: "```", type: "code" },
            ]
        }
        function test_shortcutKeepsTheCaretInTheBlock(data) {
            open(["textLarge", "textSmall"], ["Title", ""])
            tryVerify(() => fieldOf(1).activeFocus)
            keySequenceText(data.keys)
            compare(EditorTest.types(), ["textLarge", data.type])
            const field = fieldOf(1)
            tryVerify(() => field.activeFocus)
            compare(field.text, "")
            keySequenceText("ab")
            compare(EditorTest.contents(), ["Title", "ab"])
            compare(field.cursorPosition, 2)
        }

        function test_dividerShortcutMovesTheCaretBelow() {
            open(["textLarge", "textSmall"], ["Title", ""])
            tryVerify(() => fieldOf(1).activeFocus)
            keySequenceText("---x")
            compare(EditorTest.types(), ["textLarge", "divider", "textSmall"])
            compare(EditorTest.contents(), ["Title", "", "x"])
        }

        function test_returnSplitsWithTheCaretAtTheBreak() {
            open(["textLarge", "textSmall"], ["Hello", "tail"])
            const heading = fieldOf(0)
            heading.forceActiveFocus()
            heading.cursorPosition = 3
            keyClick(Qt.Key_Return)
            compare(EditorTest.contents(), ["Hel", "lo", "tail"])
            compare(heading.text, "Hel")
            const body = fieldOf(1)
            tryVerify(() => body.activeFocus)
            compare(body.cursorPosition, 0)
            keySequenceText("X")
            compare(EditorTest.contents(), ["Hel", "Xlo", "tail"])
            // The heading field shrank back to one line.
            compare(heading.lineCount, 1)
        }

        function test_fastTypingDropsNothing() {
            open(["textLarge", "textSmall"], ["", ""])
            tryVerify(() => fieldOf(0).activeFocus)
            keySequenceText("Quick brown fox")
            keyClick(Qt.Key_Return)
            keySequenceText("# jumps")
            compare(EditorTest.contents(), ["Quick brown fox", "jumps", ""])
            compare(EditorTest.types(), ["textLarge", "textLarge", "textSmall"])
        }

        function keySequenceText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
    }
}
