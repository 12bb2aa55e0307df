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
        function show() {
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
    }
}
