// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// The editor as a user meets it: where the caret lands after a shortcut, a
// split, an added block, Backspace, Tab and the block's menu, and which hover
// buttons a block shows.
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
        // The delete button of a block, shown by the pointer over the block at y and
        // laid out in its row.
        function hoverDeleteButton(item, y) {
            mouseMove(item, item.width / 2, y)
            tryVerify(() => findNamed(item, "deleteButton") !== null)
            const button = findNamed(item, "deleteButton")
            tryVerify(() => !isPolishScheduled(button.parent.parent))
            return button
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
            EditorTest.setManualTime(true)
            mouseClick(chip)
            compare(EditorTest.types(), ["textLarge", "textSmall", data.type])
            EditorTest.advanceTime(EditorTest.focusAfterAddMs() - 1)
            verify(body.activeFocus)
            EditorTest.advanceTime(1)
            if (data.caret) {
                const added = fieldOf(2)
                tryVerify(() => added.activeFocus, 1000)
                compare(editor.controller.focusedBlockID, EditorTest.blockId(2))
            } else {
                EditorTest.advanceTime(EditorTest.focusAfterAddMs())
                verify(body.activeFocus)
            }
        }

        function cleanup() {
            EditorTest.setManualTime(false)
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
                { tag: "bytes that are no picture", types: ["textLarge", "notAPicture"], index: 1, banner: false, remove: true },
                { tag: "banner of bytes that are no picture", types: ["notAPictureBanner", "textSmall"], index: 0, banner: false, remove: true },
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

        // Hovering the delete button widens it to show its word: the text of the
        // block keeps clear of it even then.
        function test_textStaysClearOfTheDeleteButton_data() {
            return [
                { tag: "heading", type: "textLarge" },
                { tag: "body", type: "textSmall" },
                { tag: "quote", type: "quote" },
                { tag: "code", type: "code" },
            ]
        }
        function test_textStaysClearOfTheDeleteButton(data) {
            open(["textLarge", data.type], ["Title", "A text long enough to wrap at the right edge of the block, under its buttons"])
            const item = blockItem(1)
            const button = hoverDeleteButton(item, 10)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.hovered && Math.abs(button.hoverProgress - 1) < 0.001)
            const field = fieldOf(1)
            const textRight = field.mapToItem(editor, field.width, 0).x
            const buttonLeft = button.mapToItem(editor, 0, 0).x
            verify(textRight <= buttonLeft, `text up to ${textRight}, button from ${buttonLeft}`)
        }

        // Over a bright picture the button keeps its dark capsule.
        function test_deleteButtonShowsOverABrightPicture() {
            open(["textLarge", "brightPicture"], ["Title", ""])
            const item = blockItem(1)
            const button = hoverDeleteButton(item, item.height / 2)
            waitForRendering(editor)
            const image = grabImage(editor)
            // Beside the icon, inside the capsule; and the picture outside it.
            const inside = button.mapToItem(editor, 4, button.height / 2)
            const picture = button.mapToItem(editor, -40, button.height / 2)
            // The grab is in device pixels.
            const ratio = image.width / editor.width
            const lightness = (p) => {
                const c = image.pixel(p.x * ratio, p.y * ratio)
                return (c.r + c.g + c.b) / 3
            }
            verify(lightness(picture) > 0.9)
            verify(lightness(inside) < 0.3, `capsule ${lightness(inside)}`)
        }

        // A picture that opens the document has its buttons inside its corner, clear
        // of the title pill above it.
        function test_pictureButtonsClearTheTitlePill() {
            open(["picture", "textLarge"], ["", "After the picture"])
            const item = blockItem(0)
            const button = hoverDeleteButton(item, item.height / 2)
            const pillItem = findNamed(editor, "titlePill")
            tryVerify(() => pillItem.visible && pillItem.title === "After the picture")
            const pill = pillItem.mapToItem(editor, 0, 0, pillItem.width, pillItem.height)
            const box = button.mapToItem(editor, 0, 0, button.width, button.height)
            verify(box.y >= pill.y + pill.height || box.x >= pill.x + pill.width || box.x + box.width <= pill.x,
                   `button ${box.x},${box.y} ${box.width}x${box.height}; pill ${pill.x},${pill.y} ${pill.width}x${pill.height}`)
            const picture = item.mapToItem(editor, 0, 0, item.width, item.height)
            verify(box.y >= picture.y, `button from ${box.y}, picture from ${picture.y}`)
        }

        // A checklist card's hover buttons stand in line with its add button and
        // well apart from it.
        function test_cardsHoverButtonsStandBesideItsAddButton() {
            open(["textLarge", "sticky"], ["Title", "milk"])
            const card = blockItem(1)
            const button = hoverDeleteButton(card, card.height / 2)
            const add = findNamed(card, "addTodoButton")
            const buttonBox = button.mapToItem(card, 0, 0, button.width, button.height)
            const addBox = add.mapToItem(card, 0, 0, add.width, add.height)
            verify(buttonBox.x + buttonBox.width + 8 <= addBox.x, `button to ${buttonBox.x + buttonBox.width}, add from ${addBox.x}`)
            fuzzyCompare(buttonBox.y + buttonBox.height / 2, addBox.y + addBox.height / 2, 0.5)
        }

        // A full-width block whose bytes are no picture (an old store's) is no banner:
        // it shows the placeholder below the usual top padding, so neither it nor the
        // block after it slides under the window controls.
        function test_nonPictureBannerKeepsItsPlace() {
            open(["notAPictureBanner", "textSmall"], ["", "Body"])
            const item = blockItem(0)
            verify(!editor.controller.firstBlockIsBanner)
            verify(item.height >= 100)
            verify(item.mapToItem(editor, 0, 0).y >= 56)
            verify(fieldOf(1).mapToItem(editor, 0, 0).y >= 56 + 100)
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

        // An empty block is as high as one line of its text: a row of empty blocks
        // keeps the spacing of written ones, and the first key moves nothing.
        function test_emptyBlockIsOneLineHigh_data() {
            return [
                { tag: "heading", type: "textLarge" },
                { tag: "body", type: "textSmall" },
                { tag: "quote", type: "quote" },
                { tag: "code", type: "code" },
            ]
        }
        function test_emptyBlockIsOneLineHigh(data) {
            open(["textLarge", data.type, data.type], ["Title", "", "Text"])
            const empty = blockItem(1)
            const written = blockItem(2)
            compare(empty.height, written.height)
            // Typing the first letter leaves the block as high as it was.
            const before = empty.height
            fieldOf(1).forceActiveFocus()
            keyClick("T")
            compare(EditorTest.contents()[1], "T")
            compare(empty.height, before)
        }

        // Unlike the hover button, the menu offers the heading on top too; neither
        // offers the only block.
        function test_contextMenuOffersDeletion_data() {
            return [
                { tag: "heading on top", types: ["textLarge", "textSmall"], index: 0, offered: true },
                { tag: "body", types: ["textLarge", "textSmall"], index: 1, offered: true },
                { tag: "only block", types: ["textLarge"], index: 0, offered: false },
                // A press held past the long-press time opens it as well.
                { tag: "held", types: ["textLarge", "textSmall"], index: 1, offered: true, held: true },
            ]
        }
        function test_contextMenuOffersDeletion(data) {
            open(data.types, ["Title", "Body"])
            const wrapper = blockItem(data.index)
            if (data.held) {
                mousePress(wrapper, wrapper.width / 2, wrapper.height / 2, Qt.RightButton)
                tryVerify(() => wrapper.contextMenu !== null && wrapper.contextMenu.opened, 5000)
                mouseRelease(wrapper, wrapper.width / 2, wrapper.height / 2, Qt.RightButton)
            } else {
                mouseClick(wrapper, wrapper.width / 2, wrapper.height / 2, Qt.RightButton)
            }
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

        // The keys typed right after the shortcut are the new item's text.
        function test_checklistShortcutTypesIntoItsItem_data() {
            return [
                { tag: "brackets", keys: "[] " },
                { tag: "brackets with a space", keys: "[ ] " },
            ]
        }
        function test_checklistShortcutTypesIntoItsItem(data) {
            open(["textLarge", "textSmall"], ["Title", ""])
            tryVerify(() => fieldOf(1).activeFocus)
            keySequenceText(data.keys + "milk")
            compare(EditorTest.types(), ["textLarge", "sticky"])
            compare(EditorTest.todos(1), ["milk"])
            verify(findNamed(blockItem(1), "todoField").activeFocus)
        }

        // A heading holds no tab: Tab goes on to the next block. Body and code
        // blocks take it as text.
        function test_tabInAHeadingMovesOn_data() {
            return [
                { tag: "heading", type: "textLarge", contents: ["Title", "xBody"], focused: 1 },
                { tag: "body", type: "textSmall", contents: ["Title\tx", "Body"], focused: 0 },
                { tag: "code", type: "code", contents: ["Title\tx", "Body"], focused: 0 },
            ]
        }
        function test_tabInAHeadingMovesOn(data) {
            open([data.type, "textSmall"], ["Title", "Body"])
            const field = fieldOf(0)
            field.forceActiveFocus()
            field.cursorPosition = field.length
            keyClick(Qt.Key_Tab)
            keySequenceText("x")
            compare(EditorTest.contents(), data.contents)
            verify(fieldOf(data.focused).activeFocus)
            compare(editor.controller.focusedBlockID, EditorTest.blockId(data.focused))
        }

        // Whatever closes the block's menu, the next key lands where the caret
        // was, or, after deleting its block, at the end of the block before.
        function test_closingTheMenuGivesTheCaretBack_data() {
            return [
                { tag: "escape", menuOn: 1, close: "escape", contents: ["Title", "Boxdy"] },
                { tag: "click elsewhere", menuOn: 0, close: "click", contents: ["Title", "Boxdy"] },
                { tag: "delete another block", menuOn: 0, close: "deleteBlockEntry", contents: ["Boxdy"] },
                { tag: "delete its block", menuOn: 1, close: "deleteBlockEntry", contents: ["Titlex"] },
            ]
        }
        function test_closingTheMenuGivesTheCaretBack(data) {
            open(["textLarge", "textSmall"], ["Title", "Body"])
            const body = fieldOf(1)
            body.forceActiveFocus()
            body.cursorPosition = 2
            const wrapper = blockItem(data.menuOn)
            mouseClick(wrapper, wrapper.width - 30, 10, Qt.RightButton)
            tryVerify(() => wrapper.contextMenu !== null && wrapper.contextMenu.opened)
            const menu = wrapper.contextMenu
            verify(!body.activeFocus)
            if (data.close === "escape")
                keyClick(Qt.Key_Escape)
            else if (data.close === "click")
                mouseClick(root, root.width - 10, root.height - 10)
            else
                findNamed(menu.contentItem, data.close).triggered()
            tryVerify(() => !menu.visible)
            keySequenceText("x")
            compare(EditorTest.contents(), data.contents)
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

        // A long item away from the keyboard shows its beginning, cut at the end;
        // while it is edited the caret stays in view.
        // The keyboard leaves a checklist item and comes back to the document: the
        // caret is where it was in the item, though the item shows its beginning
        // while it is away.
        function test_caretComesBackIntoAChecklistItem() {
            open(["textLarge", "sticky"], ["Title", "milk"])
            const card = blockItem(1)
            tryVerify(() => findNamed(card, "todoField") !== null)
            const field = findNamed(card, "todoField")
            mouseClick(field, 4, field.height / 2)
            verify(field.activeFocus)
            keyClick(Qt.Key_End)
            compare(field.cursorPosition, 4)
            field.focus = false
            tryVerify(() => !field.activeFocus && field.cursorPosition === 0)
            verify(editor.controller.caret.enter())
            tryVerify(() => field.activeFocus)
            compare(field.cursorPosition, 4)
            keySequenceText(" and bread")
            compare(EditorTest.todos(1), ["milk and bread"])
        }

        function test_longChecklistItemShowsItsBeginning() {
            const text = "This is a very long checklist item that will surely not fit into a narrow card"
            open(["textLarge", "sticky"], ["Title", text])
            editor.width = 360
            const card = blockItem(1)
            tryVerify(() => findNamed(card, "todoField") !== null)
            const field = findNamed(card, "todoField")
            verify(!field.activeFocus)
            // What lies under the start of the field (and takes a click there).
            tryVerify(() => field.positionAt(field.leftPadding + 1, field.height / 2) === 0)
            const label = findNamed(field, "fieldLabel")
            verify(label.visible && label.truncated)

            mouseClick(field, field.width - 4, field.height / 2)
            verify(field.activeFocus)
            verify(!label.visible)
            keyClick(Qt.Key_End)
            verify(field.cursorRectangle.x >= 0 && field.cursorRectangle.x <= field.width)
            compare(EditorTest.todos(1), [text])

            field.focus = false
            tryVerify(() => label.visible)
            tryVerify(() => field.positionAt(field.leftPadding + 1, field.height / 2) === 0)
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

        // A document of a title and 40 paragraphs, the caret at 4 in paragraph 20 and
        // that paragraph in the middle of the view.
        function openLongWithCaret() {
            const types = ["textLarge"]
            const contents = ["Title"]
            for (let i = 1; i <= 40; ++i) {
                types.push("textSmall")
                contents.push("paragraph " + i)
            }
            open(types, contents)
            const field = fieldOf(20)
            field.forceActiveFocus()
            field.cursorPosition = 4
            const list = editor.blockList
            list.contentY = blockItem(20).y - list.height / 2
            waitForRendering(editor)
            return field
        }
        function viewY(item) {
            return item.mapToItem(editor.blockList, 0, 0).y
        }

        // Another machine's changes to other blocks, above and below the caret: the
        // caret stays where it was in its block, the block stays where it was on
        // screen, and the next key lands there.
        function test_mergedChangesKeepTheCaretAndTheView_data() {
            return [
                { tag: "changed below", edits: [{ op: "change", index: 30, text: "theirs" }] },
                { tag: "inserted above", edits: [{ op: "insert", index: 3, text: "theirs" }] },
                { tag: "removed above", edits: [{ op: "remove", index: 5 }] },
                { tag: "changed above, taller", edits: [{ op: "change", index: 17, text: "theirs\nover\nthree lines" }] },
                { tag: "all at once", edits: [
                    { op: "change", index: 19, text: "theirs\nand more" },
                    { op: "remove", index: 5 },
                    { op: "insert", index: 2, text: "new" },
                    { op: "insert", index: 2, text: "newer" },
                    { op: "change", index: 35, text: "theirs" },
                ] },
            ]
        }
        function test_mergedChangesKeepTheCaretAndTheView(data) {
            const field = openLongWithCaret()
            const typedId = EditorTest.blockId(20)
            const item = blockItem(20)
            const y = viewY(item)
            const blocksBefore = EditorTest.contents().length

            EditorTest.adoptMerged(data.edits)
            editor.blockList.forceLayout()

            verify(EditorTest.contents().length !== blocksBefore || data.edits[0].op === "change")
            const row = editor.controller.blocks.rowOfId(typedId)
            compare(editor.blockList.itemAtIndex(row), item, "the caret's block kept its delegate")
            verify(field.activeFocus)
            compare(field.text, "paragraph 20")
            compare(field.cursorPosition, 4)
            waitForRendering(editor)
            compare(viewY(item), y)
            keySequenceText("X")
            compare(EditorTest.contents()[row], "paraXgraph 20")
            compare(field.cursorPosition, 5)
        }

        // A composition going on in the field is not broken by a merge of another block.
        function test_mergeKeepsAnInputMethodComposition() {
            const field = openLongWithCaret()
            EditorTest.inputMethod("ka", "")
            compare(field.preeditText, "ka")
            EditorTest.adoptMerged([{ op: "change", index: 21, text: "theirs" }, { op: "insert", index: 1, text: "new" }])
            compare(field.preeditText, "ka")
            EditorTest.inputMethod("", "\u304b")
            compare(EditorTest.contents()[21], "para\u304bgraph 20")
        }

        // Both sides changed the block being typed in: ours stays as typed with the
        // caret, theirs follows it; both are marked until either is edited.
        function test_conflictIsMarkedUntilEdited_data() {
            return [ { tag: "edit ours", edited: 0 }, { tag: "edit theirs", edited: 1 } ]
        }
        function test_conflictIsMarkedUntilEdited(data) {
            const field = openLongWithCaret()
            EditorTest.adoptMerged([{ op: "conflict", index: 20, text: "their paragraph 20" }])
            compare(EditorTest.contents().slice(20, 22), ["paragraph 20", "their paragraph 20"])
            verify(field.activeFocus)
            compare(field.cursorPosition, 4)
            const ours = blockItem(20)
            const theirs = blockItem(21)
            compare(ours.mergeMark, MergeMarks.Ours)
            compare(theirs.mergeMark, MergeMarks.Theirs)
            verify(findNamed(ours, "mergeMarkBar").visible)
            verify(!findNamed(ours, "mergeMarkCaption").visible)
            verify(findNamed(theirs, "mergeMarkBar").visible)
            tryVerify(() => findNamed(theirs, "mergeMarkCaption").visible)
            compare(blockItem(22).mergeMark, MergeMarks.None)

            if (data.edited === 1) {
                fieldOf(21).forceActiveFocus()
                fieldOf(21).cursorPosition = 0
            }
            keySequenceText("X")
            compare(ours.mergeMark, MergeMarks.None)
            compare(theirs.mergeMark, MergeMarks.None)
            verify(!findNamed(ours, "mergeMarkBar").visible)
            verify(!findNamed(theirs, "mergeMarkBar").visible)
            // The caption folds away.
            tryVerify(() => !findNamed(theirs, "mergeMarkCaption").visible)
        }

        function keySequenceText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
    }
}
