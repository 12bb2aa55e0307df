// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// The tasks panel as the user meets it: its cards' empty and filled states, a tick,
// the quick-add field and a long list.
Item {
    id: root
    width: 240
    height: 900

    Loader {
        id: loader
        width: 240
        height: 900
        active: false
        sourceComponent: TasksPanelView {}
    }

    TestCase {
        name: "TasksPanelView"
        when: windowShown

        function find(name) {
            const item = findChild(loader.item, name)
            verify(item, "no item " + name)
            return item
        }

        // Each showing starts afresh, as the editor builds the panel.
        function show(height) {
            loader.height = height || 900
            loader.active = false
            loader.active = true
            waitForRendering(loader.item)
        }

        function rowTexts() {
            const list = find("taskList")
            const texts = []
            for (let i = 0; i < list.count; ++i) {
                list.currentIndex = i
                const row = list.currentItem
                texts.push((row.done ? "+" : "") + row.text)
            }
            return texts
        }

        function test_empty_states() {
            tasksTest.setTasks([])
            show()
            verify(find("noTasks").visible)
            verify(!find("taskList").visible)
            verify(!find("pendingBadge").visible)
            verify(find("nothingScheduled").visible)
            verify(!find("eventBadge").visible)
            compare(find("chipText").text, "0 words \u00B7 Just now")

            tasksTest.removeAllDocuments()
            show()
            verify(!find("chipText").parent.parent.parent.visible, "the chip goes with the open document")
        }

        function test_items_tick_and_badge() {
            tasksTest.setTasks(["one", "+two", ""])
            show()
            verify(!find("noTasks").visible)
            compare(rowTexts(), ["UNTITLED", "one", "+two", "..."])
            const badge = find("pendingBadge")
            verify(badge.visible)

            const list = find("taskList")
            list.currentIndex = 1
            const tick = findChild(list.currentItem, "taskTick")
            mouseClick(tick)
            compare(tasksTest.storedTasks(), ["+one", "+two", ""])
            list.currentIndex = 3
            mouseClick(findChild(list.currentItem, "taskTick"))
            tryVerify(() => !badge.visible)
            compare(rowTexts(), ["UNTITLED", "+one", "+two", "+..."])

            list.currentIndex = 2
            mouseClick(findChild(list.currentItem, "taskDelete"))
            tryCompare(list, "count", 3)
            compare(tasksTest.storedTasks(), ["+one", "+"])
        }

        function test_quick_add() {
            tasksTest.setTasks([])
            show()
            const field = find("quickAddField")
            field.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(field.text, "  ", "spaces only: nothing happens and the field keeps them")
            compare(tasksTest.storedTasks(), [])
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(field.text, "")
            compare(tasksTest.storedTasks(), ["  a "])
            tryVerify(() => find("taskList").visible)
        }

        function test_long_list_scrolls_inside_the_card() {
            const items = []
            for (let i = 0; i < 300; ++i)
                items.push("task " + i)
            tasksTest.setTasks(items)
            show()
            const list = find("taskList")
            compare(list.height, 160)
            verify(list.contentHeight > 160 * 10)
            list.positionViewAtEnd()
            tryVerify(() => list.contentY > 0)
        }

        // Cards that fit stay put; in a short window the wheel and a drag scroll
        // them, and the keyboard focus brings the field it reaches into view.
        function test_short_panel_scrolls() {
            tasksTest.setTasks(["one", "two", "three", "four", "five", "six"])
            show()
            const scroller = find("tasksPanelScroller")
            verify(!scroller.interactive, "the cards fit 900")
            mouseWheel(scroller, 120, 500, 0, -120)
            compare(scroller.contentY, 0)

            show(360)
            const shortScroller = find("tasksPanelScroller")
            verify(shortScroller.interactive)
            const calendar = find("nothingScheduled")
            const calendarBottom = () => calendar.mapToItem(loader.item, 0, calendar.height).y
            verify(calendarBottom() > 360, "the last card starts out of view")

            // Over the clock, above the task list.
            const clockY = find("clockTime").mapToItem(shortScroller, 0, 0).y
            mouseWheel(shortScroller, 120, clockY, 0, -720)
            tryVerify(() => calendarBottom() <= 360, 5000, "the wheel scrolls the cards to their end")
            tryCompare(shortScroller, "moving", false)
            compare(shortScroller.contentY, shortScroller.contentHeight - 360)

            // A drag down from there scrolls back; nothing is stored meanwhile.
            const before = tasksTest.storedTasks()
            const x = 120, y = 200
            mousePress(shortScroller, x, y)
            for (let step = 1; step <= 10; ++step)
                mouseMove(shortScroller, x, y + 15 * step)
            verify(shortScroller.contentY < shortScroller.contentHeight - 360 - 50, "the drag scrolls")
            compare(tasksTest.storedTasks(), before)
            mouseRelease(shortScroller, x, y + 150)
            compare(tasksTest.storedTasks(), before)
            tryCompare(shortScroller, "moving", false)

            // Scrolled to the end, the field taking the focus comes back into view.
            shortScroller.contentY = shortScroller.contentHeight - 360
            const field = find("quickAddField")
            verify(field.mapToItem(shortScroller, 0, 0).y < 0)
            field.forceActiveFocus()
            const top = field.mapToItem(shortScroller, 0, 0).y
            verify(top >= 14 && top + field.height <= 360 - 14, "the field is in view: " + top)
        }
    }
}
