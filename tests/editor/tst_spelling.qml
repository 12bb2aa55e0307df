// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// Spelling in the editor: a misspelled word gets its underline once the caret has
// left it, code blocks are left alone, and choosing the first suggestion in the
// block's menu stores the corrected text and takes the underline away. The menu
// also opens from the keyboard, and the keys typed after it land at the caret.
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
        name: "Spelling"
        when: windowShown

        property var editor: null

        function open(types, contents) {
            const id = EditorTest.openDocument(types, contents)
            editor = createTemporaryObject(editorComponent, root, { documentID: id })
            verify(editor)
            waitForRendering(editor)
            return editor
        }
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
        function underlinesOf(index) {
            return findNamed(blockItem(index), "spellingUnderlines")
        }
        // Whether the band under the text from start to end shows the marks' colour:
        // only the waves there are red rather than grey. (These tests' scenes are
        // drawn by Qt Quick's software backend, which draws no lines.)
        function wavesShowUnder(edit, start, end) {
            waitForRendering(editor)
            const first = edit.positionToRectangle(start)
            const last = edit.positionToRectangle(end)
            const image = grabImage(editor)
            // The grab is in device pixels.
            const ratio = image.width / editor.width
            for (let y = first.y + first.height / 2; y < first.y + first.height + 4; ++y) {
                for (let x = first.x; x < last.x; ++x) {
                    const at = edit.mapToItem(editor, x, y)
                    const c = image.pixel(at.x * ratio, at.y * ratio)
                    if (c.r > c.g + 0.15 && c.r > c.b + 0.15)
                        return true
                }
            }
            return false
        }

        function initTestCase() {
            // The dictionary is read off the GUI thread after start.
            tryVerify(() => SpellCheck.available, 10000)
            verify(SpellCheck.enabled)
        }

        function test_markedWordIsUnderlinedAndCorrectedFromTheMenu() {
            open(["textLarge", "textSmall", "code"], ["Title", "Hello wrold again", "wrold"])
            const underlines = underlinesOf(1)
            tryCompare(underlines, "count", 1)
            compare(underlinesOf(2).count, 0)
            const edit = findNamed(blockItem(1), "blockTextEdit")
            tryVerify(() => wavesShowUnder(edit, 6, 11))
            verify(!wavesShowUnder(edit, 0, 5))

            // A right-click on the word opens the menu with its suggestions first.
            const rect = edit.positionToRectangle(8)
            const wrapper = blockItem(1)
            const at = edit.mapToItem(wrapper, rect.x, rect.y + rect.height / 2)
            mouseClick(wrapper, at.x, at.y, Qt.RightButton)
            const menu = wrapper.contextMenu
            tryVerify(() => menu && menu.opened)
            compare(menu.misspelledWord, "wrold")
            verify(menu.suggestions.length > 0 && menu.suggestions.length <= 5)
            compare(menu.suggestions[0], "world")
            compare(menu.itemAt(0).text, "world")
            menu.itemAt(0).triggered()

            compare(EditorTest.contents()[1], "Hello world again")
            tryCompare(underlines, "count", 0)
            tryVerify(() => !wavesShowUnder(edit, 6, 11))
        }

        // The next key still lands where the caret was. ("Add to Dictionary" closes
        // the menu the same way; it is tried end to end, where the word list it
        // writes is the test's own.)
        function test_ignoreTakesTheWordsMarksAwayEverywhere() {
            open(["textLarge", "textSmall", "quote"], ["Title", "Zorblax rules", "So says Zorblax"])
            tryCompare(underlinesOf(1), "count", 1)
            tryCompare(underlinesOf(2), "count", 1)
            const edit = findNamed(blockItem(1), "blockTextEdit")
            edit.forceActiveFocus()
            edit.cursorPosition = edit.length
            const rect = edit.positionToRectangle(2)
            const wrapper = blockItem(1)
            const at = edit.mapToItem(wrapper, rect.x, rect.y + rect.height / 2)
            mouseClick(wrapper, at.x, at.y, Qt.RightButton)
            const menu = wrapper.contextMenu
            tryVerify(() => menu && menu.opened)
            const ignore = findNamed(menu.contentItem, "ignoreWordEntry")
            verify(ignore && ignore.visible)
            ignore.triggered()
            tryCompare(underlinesOf(1), "count", 0)
            tryCompare(underlinesOf(2), "count", 0)
            compare(EditorTest.contents()[1], "Zorblax rules")
            tryVerify(() => !menu.visible)
            keyClick(Qt.Key_S)
            compare(EditorTest.contents()[1], "Zorblax ruless")
        }

        // The Menu key and Shift+F10 open the block's menu at the caret, with the
        // suggestions for the marked word the caret is in, the first one
        // highlighted; Return takes it.
        function test_menuKeyOpensTheMenuAtTheCaret_data() {
            return [
                { tag: "menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier },
                { tag: "shift+f10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier },
            ]
        }
        function test_menuKeyOpensTheMenuAtTheCaret(data) {
            open(["textLarge", "textSmall"], ["Title", "Hello wrold again"])
            tryCompare(underlinesOf(1), "count", 1)
            const edit = findNamed(blockItem(1), "blockTextEdit")
            edit.forceActiveFocus()
            edit.cursorPosition = 8
            keyClick(data.key, data.modifiers)
            const wrapper = blockItem(1)
            const menu = wrapper.contextMenu
            tryVerify(() => menu && menu.opened)
            compare(menu.misspelledWord, "wrold")
            compare(menu.currentIndex, 0)
            compare(menu.itemAt(0).text, "world")
            // Just below the caret.
            const caret = edit.mapToItem(wrapper, edit.cursorRectangle.x, edit.cursorRectangle.y + edit.cursorRectangle.height)
            fuzzyCompare(menu.x, caret.x, 1)
            fuzzyCompare(menu.y, caret.y, 1)
            keyClick(Qt.Key_Return)
            compare(EditorTest.contents()[1], "Hello world again")
            tryVerify(() => !menu.visible)
            keyClick(Qt.Key_S)
            compare(EditorTest.contents()[1], "Hello worlds again")
        }

        function test_bannerTitleIsCheckedAndCorrected() {
            open(["banner", "textSmall"], ["", ""])
            const edit = findNamed(blockItem(0), "bannerTitleEdit")
            verify(edit)
            edit.forceActiveFocus()
            keyClick(Qt.Key_W)
            keyClick(Qt.Key_R)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_D)
            keyClick(Qt.Key_Space)
            const underlines = findNamed(blockItem(0), "spellingUnderlines")
            tryCompare(underlines, "count", 1)
            const rect = edit.positionToRectangle(2)
            const wrapper = blockItem(0)
            const at = edit.mapToItem(wrapper, rect.x, rect.y + rect.height / 2)
            mouseClick(wrapper, at.x, at.y, Qt.RightButton)
            const menu = wrapper.contextMenu
            tryVerify(() => menu && menu.opened)
            compare(menu.itemAt(0).text, "world")
            menu.itemAt(0).triggered()
            compare(edit.text, "world ")
            tryCompare(underlines, "count", 0)
        }

        function test_theWordBeingTypedIsMarkedWhenTheCaretLeaves() {
            open(["textLarge", "textSmall"], ["Title", ""])
            const edit = findNamed(blockItem(1), "blockTextEdit")
            edit.forceActiveFocus()
            keyClick(Qt.Key_T)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_H)
            wait(50)
            compare(underlinesOf(1).count, 0)
            keyClick(Qt.Key_Space)
            tryCompare(underlinesOf(1), "count", 1)
            compare(EditorTest.contents()[1], "teh ")
            // Undo takes the word away, and its mark with it.
            keySequence(StandardKey.Undo)
            tryVerify(() => EditorTest.contents()[1] !== "teh ")
            tryCompare(underlinesOf(1), "count", 0)
        }
    }
}
