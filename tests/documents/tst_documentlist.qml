// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// The document list as the user meets it: its rows, opening a document by click
// and by keyboard, the context menu and the delete alert with Cancel as default.
Item {
    id: root
    width: 600
    height: 560

    DocumentListView {
        id: view
        height: root.height
        shown: true
    }

    SignalSpy { id: opened; target: view; signalName: "documentOpened" }

    Component {
        id: mainViewComponent
        MainView { width: 900; height: 560 }
    }

    TestCase {
        name: "DocumentList"
        when: windowShown

        readonly property var list: view.list
        // The rows as the list shows them, read again on every try.
        readonly property string shownRows: { list.count; list.contentHeight; return titles() }

        function init() {
            // A menu or an alert of the test before has gone.
            const menu = findChild(view, "documentListMenu")
            if (menu)
                tryVerify(() => !menu.visible)
            if (view.deleteAlert)
                tryVerify(() => !view.deleteAlert.visible)
            documentsTest.reset(["First", "Second", "Third"])
            view.model.flush()
            opened.clear()
            list.forceActiveFocus()
            list.currentIndex = -1
            waitForRendering(list)
        }

        // The row showing this title, once the list has laid it out.
        function rowOf(title) {
            let found = null
            tryVerify(() => {
                for (let i = 0; i < list.count; ++i) {
                    const item = list.itemAtIndex(i)
                    if (item && !item.isHeader && item.title === title) {
                        found = item
                        return true
                    }
                }
                return false
            }, 2000, "no row " + title)
            return found
        }

        function titles() {
            const shown = []
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                shown.push(item ? (item.isHeader ? "[" + item.title + "]" : item.title + (item.isOpen ? "*" : "")) : "?")
            }
            return shown.join(" ")
        }

        // A press leaves everything as it was until the release.
        function pressThenCheck(item, button) {
            const window = root.Window.window
            const where = [window.x, window.y]
            const before = documentsTest.snapshot()
            mousePress(item, item.width / 2, item.height / 2, button)
            compare([window.x, window.y], where, "the window moved under the press")
            compare(documentsTest.snapshot(), before, "the store changed before the release")
            mouseRelease(item, item.width / 2, item.height / 2, button)
        }

        function test_rows() {
            compare(titles(), "[Documents] First* Second Third [Sparks] A spark")
            const row = rowOf("Second")
            compare(row.detail.indexOf("1 word"), 0)
            verify(row.Accessible.name.indexOf("Second") === 0)
            verify(rowOf("First").Accessible.name.indexOf("open") > 0)
        }

        function test_click_opens() {
            const row = rowOf("Third")
            pressThenCheck(row, Qt.LeftButton)
            compare(documentsTest.openTitle(), "Third")
            compare(opened.count, 1)
            tryVerify(() => rowOf("Third").isOpen)
            verify(!rowOf("First").isOpen)
        }

        function test_keyboard_opens_and_marks_the_focused_row() {
            view.selectOpenRow()
            compare(list.currentItem.title, "First")
            verify(list.currentItem.keyFocused)
            keyClick(Qt.Key_Down)
            compare(list.currentItem.title, "Second")
            keyClick(Qt.Key_Return)
            compare(documentsTest.openTitle(), "Second")
            compare(opened.count, 1)
        }

        function test_delete_asks_with_cancel_as_default_data() {
            return [
                { tag: "Return keeps it", key: Qt.Key_Return, kept: true },
                { tag: "Escape keeps it", key: Qt.Key_Escape, kept: true },
                { tag: "Delete deletes it", key: Qt.Key_Left, kept: false },
            ]
        }

        function test_delete_asks_with_cancel_as_default(data) {
            view.selectOpenRow()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Delete)
            tryVerify(() => view.deleteAlert && view.deleteAlert.opened)
            const alert = view.deleteAlert
            compare(findChild(alert.contentItem, "deleteAlertTitle").text, "Delete \u201CSecond\u201D?")
            verify(findChild(alert.contentItem, "deleteCancel").activeFocus)
            keyClick(data.key)
            if (!data.kept) {
                verify(findChild(alert.contentItem, "deleteConfirm").activeFocus)
                keyClick(Qt.Key_Return)
            }
            tryVerify(() => !alert.visible)
            compare(documentsTest.exists("Second"), data.kept)
            tryVerify(() => list.activeFocus, 2000, "the keyboard went back to the list")
        }

        function test_context_menu_data() {
            return [
                { tag: "pin", entry: "pinEntry", text: "Pin",
                  rows: "[Pinned] Third [Documents] First* Second [Sparks] A spark" },
                { tag: "archive", entry: "archiveEntry", text: "Archive",
                  rows: "[Documents] First* Second [Sparks] A spark [Archived]" },
                { tag: "delete asks first", entry: "deleteEntry", text: "Delete Document…",
                  rows: "[Documents] First* Second Third [Sparks] A spark" },
            ]
        }

        // A right click opens the row's menu; each entry acts on the release.
        function test_context_menu(data) {
            const row = rowOf("Third")
            pressThenCheck(row, Qt.RightButton)
            const menu = findChild(view, "documentListMenu")
            tryVerify(() => menu && menu.opened)
            const entry = findChild(menu.contentItem, data.entry)
            verify(entry)
            compare(entry.text, data.text)
            const before = documentsTest.snapshot()
            mousePress(entry, entry.width / 2, entry.height / 2)
            compare(documentsTest.snapshot(), before, "the store changed before the release")
            mouseRelease(entry, entry.width / 2, entry.height / 2)
            compare(documentsTest.isPinned("Third"), data.entry === "pinEntry")
            compare(documentsTest.isArchived("Third"), data.entry === "archiveEntry")
            verify(documentsTest.exists("Third"))
            if (data.entry === "deleteEntry") {
                tryVerify(() => view.deleteAlert && view.deleteAlert.opened)
                tryVerify(() => findChild(view.deleteAlert.contentItem, "deleteCancel").activeFocus)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !view.deleteAlert.visible)
                verify(documentsTest.exists("Third"))
            }
            tryCompare(this, "shownRows", data.rows)
        }

        // The list beside the main view: deleting the last work document leaves the
        // empty state, and the keyboard in the list.
        function test_deleting_the_last_document_shows_the_empty_state() {
            documentsTest.reset(["Only"])
            const main = createTemporaryObject(mainViewComponent, root)
            tryVerify(() => main.editor !== null)
            main.toggleDocumentList()
            tryVerify(() => main.documentList !== null && main.documentList.list.activeFocus)
            keyClick(Qt.Key_Delete)
            tryVerify(() => main.documentList.deleteAlert && main.documentList.deleteAlert.opened)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Return)
            tryVerify(() => !documentsTest.exists("Only"))
            tryVerify(() => main.emptyStateLoader.item !== null)
            verify(main.editor === null)
            verify(main.documentListShown)
            tryVerify(() => main.documentList.list.activeFocus)
        }
    }
}
