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

        // The alert is built on Controls, so it loads when the first import fails.
        function test_failedImportShowsAnAlertThatEscapeDismisses() {
            open(["textLarge", "image"], ["", ""])
            verify(editor.imageImportAlert === null)
            editor.controller.pictureImport.reportError("That file is not a picture.")
            verify(editor.imageImportAlert !== null)
            const alert = editor.imageImportAlert
            tryVerify(() => alert.opened, 1000)
            compare(alert.title, "Couldn't import image.")
            compare(alert.message, "That file is not a picture.")
            keyClick(Qt.Key_Escape)
            verify(!editor.controller.pictureImport.hasError)
            tryVerify(() => !alert.visible, 1000)
            // Raised again, the same alert shows again.
            editor.controller.pictureImport.reportError("Still not a picture.")
            tryVerify(() => alert.opened, 1000)
            compare(alert.message, "Still not a picture.")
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

        // A long line is shown broken at some of its spaces; the stored text keeps
        // them, and Backspace after a shown break removes the space it stands for.
        function test_longLineKeepsItsSpaces() {
            const words = []
            for (let i = 0; i < 1200; ++i)
                words.push("word" + (i % 50))
            const line = words.join(" ")
            open(["textLarge", "textSmall"], ["Title", line])
            const field = fieldOf(1)
            field.forceActiveFocus()
            field.cursorPosition = 0
            keySequenceText("Z")
            const typed = "Z" + line
            compare(EditorTest.contents(), ["Title", typed])
            const shownBreak = field.text.indexOf("\n")
            verify(shownBreak > 0)
            compare(typed[shownBreak], " ")
            field.cursorPosition = shownBreak + 1
            keyClick(Qt.Key_Backspace)
            compare(EditorTest.contents(), ["Title", typed.slice(0, shownBreak) + typed.slice(shownBreak + 1)])
        }

        // A text too long for one field is shown by several; the arrow keys and
        // Backspace cross from one to the next as if they were one.
        function test_caretCrossesThePiecesOfALongText() {
            const lines = []
            for (let i = 0; i < 1200; ++i)
                lines.push("line " + i + " of a long text that goes on")
            const text = lines.join("\n")
            open(["textLarge", "textSmall"], ["Title", text])
            const pieces = []
            const collect = (item) => {
                if (item.objectName === "blockTextEdit")
                    pieces.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(blockItem(1))
            compare(pieces.length, 2)
            compare(pieces[0].text + "\n" + pieces[1].text, text)

            pieces[1].forceActiveFocus()
            pieces[1].cursorPosition = 0
            keyClick(Qt.Key_Left)
            verify(pieces[0].activeFocus)
            compare(pieces[0].cursorPosition, pieces[0].length)
            keyClick(Qt.Key_Right)
            verify(pieces[1].activeFocus)
            compare(pieces[1].cursorPosition, 0)
            // Backspace there takes the line feed between the pieces.
            const end = pieces[0].length
            keyClick(Qt.Key_Backspace)
            compare(EditorTest.contents(), ["Title", text.slice(0, end) + text.slice(end + 1)])
            keySequenceText("Q")
            const joined = text.slice(0, end) + "Q" + text.slice(end + 1)
            compare(EditorTest.contents(), ["Title", joined])

            // Delete at the end of a piece takes the character after it. The key comes
            // with the text a keyboard gives it (U+007F), which is no text to type.
            pieces.length = 0
            collect(blockItem(1))
            verify(pieces.length >= 2, "pieces: " + pieces.length)
            pieces[0].forceActiveFocus()
            pieces[0].cursorPosition = pieces[0].length
            const at = pieces[0].length
            EditorTest.keyWithText(pieces[0].Window.window, Qt.Key_Delete, "\u007f")
            compare(EditorTest.contents(), ["Title", joined.slice(0, at) + joined.slice(at + 1)])
        }

        // Only the pieces of a long text near the view are drawn, as it scrolls.
        function test_onlyPiecesNearTheViewAreDrawn() {
            const lines = []
            for (let i = 0; i < 4000; ++i)
                lines.push("line " + i + " of a long text that goes on")
            open(["textLarge", "textSmall", "textSmall"], ["Title", lines.join("\n"), "After"])
            const list = editor.blockList
            // The block's fields as they are now: scrolling far may make its view anew.
            const pieces = () => {
                const found = []
                const collect = (item) => {
                    if (item.objectName === "blockTextEdit")
                        found.push(item)
                    for (let i = 0; i < item.children.length; ++i)
                        collect(item.children[i])
                }
                collect(blockItem(1))
                return found
            }
            // Drawn exactly the pieces within a view's height of the view.
            const drawnAsExpected = () => pieces().every(piece => {
                const top = piece.mapToItem(list, 0, 0).y
                const near = top + piece.height > -list.height && top < 2 * list.height
                return (piece.opacity === 1) === near
            })
            const shown = () => pieces().map(piece => Math.round(piece.mapToItem(list, 0, 0).y) + ":" + piece.opacity)
            verify(pieces().length >= 4, "pieces: " + pieces().length)
            tryVerify(drawnAsExpected, 1000, shown().join(" "))
            compare(pieces()[0].opacity, 1)
            compare(pieces()[pieces().length - 1].opacity, 0)

            // The caret to the end of the text: the view follows it there.
            blockItem(1).takeFocus(-1)
            tryVerify(() => pieces()[pieces().length - 1].opacity === 1 && drawnAsExpected(), 1000, shown().join(" "))
            compare(pieces()[0].opacity, 0)
            // Scrolled by hand into the middle.
            list.contentY -= 2.5 * list.height
            tryVerify(drawnAsExpected, 1000, shown().join(" "))

            // Typing in the first piece brings it back into view, drawn.
            const first = pieces()[0]
            first.forceActiveFocus()
            first.cursorPosition = 0
            keySequenceText("Z")
            tryVerify(() => pieces()[0].opacity === 1 && drawnAsExpected(), 1000, shown().join(" "))
            compare(EditorTest.contents()[1].slice(0, 7), "Zline 0")
        }

        // A click into a block taller than the view leaves the view where it is,
        // also as the typing there makes the block grow.
        function test_clickIntoATallBlockKeepsTheView() {
            const lines = []
            for (let i = 0; i < 300; ++i)
                lines.push("line " + i + " of a tall block")
            open(["textLarge", "textSmall", "textSmall"], ["Title", lines.join("\n"), "After"])
            const list = editor.blockList
            fieldOf(0).forceActiveFocus()
            // The editor may have rendered before the tall text is laid out.
            tryVerify(() => blockItem(1).height > 5 * list.height, 1000, "height: " + blockItem(1).height)
            list.contentY += 3 * list.height
            waitForRendering(editor)
            const y = list.contentY
            verify(y > 2 * list.height)
            mouseClick(editor, 200, list.height / 2)
            tryVerify(() => editor.controller.focusedBlockID === EditorTest.blockId(1))
            compare(list.contentY, y)
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            keySequenceText("New line")
            waitForRendering(editor)
            compare(list.contentY, y)
            verify(EditorTest.contents()[1].includes("New line"))
        }

        function test_pastedLinesSplitOnce() {
            open(["textLarge", "textSmall"], ["Title", ""])
            const body = fieldOf(1)
            tryVerify(() => body.activeFocus)
            EditorTest.setClipboard("one\r\ntwo\nthree")
            keySequence(StandardKey.Paste)
            compare(EditorTest.contents(), ["Title", "one", "two\nthree"])
            const added = fieldOf(2)
            tryVerify(() => added.activeFocus)
            compare(added.cursorPosition, 9)
            compare(body.text, "one")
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

        function test_addedBlockTakesTheCaretAMomentLater_data() {
            return [
                { tag: "heading", type: "textLarge", caret: true },
                { tag: "code", type: "code", caret: true },
                { tag: "divider", type: "divider", caret: false },
                { tag: "checklist", type: "sticky", caret: false },
            ]
        }
        function test_addedBlockTakesTheCaretAMomentLater(data) {
            open(["textLarge", "textSmall"], ["Title", ""])
            const body = fieldOf(1)
            tryVerify(() => body.activeFocus)
            const chip = findNamed(editor, "blockBar_" + data.type)
            verify(chip)
            mouseClick(chip)
            compare(EditorTest.types(), ["textLarge", "textSmall", data.type])
            if (data.caret) {
                const added = fieldOf(2)
                tryVerify(() => added.activeFocus, 1000)
                compare(editor.controller.focusedBlockID, EditorTest.blockId(2))
            } else {
                wait(250)
                verify(body.activeFocus)
            }
        }

        function test_backspaceInAnEmptyBlockGoesBack() {
            open(["textLarge", "textSmall"], ["Title", ""])
            tryVerify(() => fieldOf(1).activeFocus)
            keyClick(Qt.Key_Backspace)
            compare(EditorTest.types(), ["textLarge"])
            const heading = fieldOf(0)
            tryVerify(() => heading.activeFocus)
            compare(heading.cursorPosition, 5)
            // On the first block Backspace is an ordinary key.
            keyClick(Qt.Key_Backspace)
            compare(EditorTest.contents(), ["Titl"])
        }

        function test_upAndDownCrossBlocks() {
            open(["textLarge", "divider", "textSmall"], ["Title", "", "Body"])
            const heading = fieldOf(0)
            const body = fieldOf(2)
            body.forceActiveFocus()
            body.cursorPosition = 2
            keyClick(Qt.Key_Up)
            tryVerify(() => heading.activeFocus)
            keyClick(Qt.Key_Down)
            tryVerify(() => body.activeFocus)
            // Down on the last line of the last block stays put.
            keyClick(Qt.Key_Down)
            verify(body.activeFocus)
        }

        function test_hoverButtons_data() {
            return [
                { tag: "heading on top", types: ["textLarge", "textSmall"], index: 0, banner: false, remove: false },
                { tag: "body", types: ["textLarge", "textSmall"], index: 1, banner: false, remove: true },
                { tag: "only block", types: ["textSmall"], index: 0, banner: false, remove: false },
                { tag: "picture", types: ["textLarge", "picture"], index: 1, banner: true, remove: true },
                { tag: "image without picture", types: ["textLarge", "image"], index: 1, banner: false, remove: true },
                { tag: "banner", types: ["banner", "textSmall"], index: 0, banner: true, remove: true },
            ]
        }
        function test_hoverButtons(data) {
            open(data.types, [])
            const item = blockItem(data.index)
            mouseMove(item, item.width / 2, item.height / 2)
            tryCompare(editor.controller, "hoveredBlockID", EditorTest.blockId(data.index))
            const banner = findNamed(item, "bannerToggleButton")
            const remove = findNamed(item, "deleteButton")
            compare(banner !== null && banner.visible, data.banner)
            compare(remove !== null && remove.visible, data.remove)
            if (data.banner)
                compare(banner.word, data.types[data.index] === "banner" ? "Unbanner" : "Banner")
            // Leaving the block hides them again.
            mouseMove(root, root.width - 2, root.height - 2)
            tryCompare(editor.controller, "hoveredBlockID", "")
        }

        function test_textBlocksTakeTheLookOfTheirKind_data() {
            return [
                { tag: "heading", type: "textLarge", pixelSize: 34, italic: false },
                { tag: "body", type: "textSmall", pixelSize: 16.5, italic: false },
                { tag: "quote", type: "quote", pixelSize: 19, italic: true },
                { tag: "code", type: "code", pixelSize: 13.5, italic: false },
            ]
        }
        function test_textBlocksTakeTheLookOfTheirKind(data) {
            open(["textSmall", data.type], ["", "Text"])
            const edit = fieldOf(1)
            fuzzyCompare(edit.font.pixelSize, data.pixelSize, 0.5) // whole pixels
            compare(edit.font.italic, data.italic)
        }

        // Unlike the hover button, the menu offers the heading on top too; neither
        // offers the only block.
        function test_contextMenuOffersDeletion_data() {
            return [
                { tag: "heading on top", types: ["textLarge", "textSmall"], index: 0, offered: true },
                { tag: "body", types: ["textLarge", "textSmall"], index: 1, offered: true },
                { tag: "only block", types: ["textLarge"], index: 0, offered: false },
            ]
        }
        function test_contextMenuOffersDeletion(data) {
            open(data.types, ["Title", "Body"])
            const wrapper = blockItem(data.index)
            mouseClick(wrapper, wrapper.width / 2, wrapper.height / 2, Qt.RightButton)
            tryVerify(() => wrapper.contextMenu !== null)
            const menu = wrapper.contextMenu
            compare(menu.hasEntries, data.offered)
            if (!data.offered)
                return
            tryVerify(() => menu.opened)
            const entry = findNamed(menu.contentItem, "deleteBlockEntry")
            verify(entry && entry.visible)
            entry.triggered()
            compare(EditorTest.types().length, data.types.length - 1)
        }

        function test_checklistCardShowsAndEditsItsItems() {
            open(["textLarge", "sticky"], ["Title", "milk"])
            const card = blockItem(1)
            tryVerify(() => findNamed(card, "todoField") !== null)
            compare(findNamed(card, "todoField").text, "milk")
            mouseClick(findNamed(card, "todoTick"))
            compare(EditorTest.todos(1), ["+milk"])
            mouseClick(findNamed(card, "addTodoButton"))
            compare(EditorTest.todos(1), ["+milk", ""])
            // The first row keeps its field; the new one comes below it.
            tryVerify(() => findAllNamed(card, "todoField").length === 2)
            compare(findAllNamed(card, "todoField")[0].text, "milk")
        }

        function findAllNamed(item, name) {
            let found = item.objectName === name ? [item] : []
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(findAllNamed(item.children[i], name))
            return found
        }

        function test_bannerTakesTheCaretInItsTitle() {
            open(["textLarge", "textSmall", "picture"], ["", "", ""])
            editor.controller.toggleFullWidth(EditorTest.blockId(2))
            compare(EditorTest.types(), ["image", "textSmall"])
            const title = findNamed(blockItem(0), "bannerTitleEdit")
            verify(title)
            tryVerify(() => title.activeFocus, 1000)
            keySequenceText("Trip")
            compare(editor.controller.title, "Trip")
        }

        function keySequenceText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
    }
}
