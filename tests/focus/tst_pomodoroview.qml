// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// The focus panel as the user meets it: capturing sparks, the list of recent
// ones, the phase row and the play/pause control.
Item {
    id: root
    width: 300
    height: 640

    PomodoroView {
        id: view
        width: 300
    }

    TestCase {
        name: "PomodoroView"
        when: windowShown

        function find(name) {
            const item = findChild(view, name)
            verify(item, "no item " + name)
            return item
        }

        function cards() {
            const column = find("sparkCards")
            const list = []
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i]
                if (child.documentId !== undefined)
                    list.push(child)
            }
            return list
        }

        function init() {
            panelTest.removeAllSparks()
            PomodoroTimer.reset()
            const field = find("captureField")
            field.clear()
            view.capture.quickNote = ""
        }

        function typeIntoField(text) {
            const field = find("captureField")
            field.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_opening_focuses_the_field_after_a_moment() {
            const field = find("captureField")
            root.forceActiveFocus()
            view.panelShown()
            verify(!field.activeFocus)
            tryVerify(() => field.activeFocus, 1000)
        }

        // A Tab pressed before the delayed request fires keeps its place.
        function test_opening_focus_gives_way_to_the_user() {
            const play = find("playPauseButton")
            find("captureField").forceActiveFocus()
            view.panelShown()
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            verify(play.activeFocus)
            tryVerify(() => !view.fieldFocusPending, 1000)
            verify(play.activeFocus)
        }

        function test_blank_note_does_nothing_data() {
            return [
                { tag: "empty", note: "" },
                { tag: "spaces", note: "   " },
            ]
        }

        function test_blank_note_does_nothing(data) {
            typeIntoField(data.note)
            const submit = find("submitButton")
            verify(!submit.enabled)
            compare(submit.opacity, 0.3)
            mouseClick(submit)
            keyClick(Qt.Key_Return)
            compare(panelTest.sparkTexts(), [])
            compare(find("captureField").text, data.note)
            verify(find("sparksHint").visible)
        }

        function test_capture_clears_refocuses_and_highlights_data() {
            return [
                { tag: "return", useButton: false },
                { tag: "submit button", useButton: true },
            ]
        }

        function test_capture_clears_refocuses_and_highlights(data) {
            panelTest.captureSparks(2)
            typeIntoField("  idea  ")
            const field = find("captureField")
            const submit = find("submitButton")
            verify(submit.enabled)
            compare(submit.opacity, 1)
            if (data.useButton) {
                // A click elsewhere (as on a button that takes the focus) leaves the
                // field; the capture hands the focus back.
                root.forceActiveFocus()
                verify(!field.activeFocus)
                mouseClick(submit)
            } else
                keyClick(Qt.Key_Return)

            compare(panelTest.sparkTexts()[0], "idea")
            compare(field.text, "")
            tryVerify(() => field.activeFocus, 1000)
            const shown = cards()
            compare(shown.length, 3)
            compare(shown[0].text, "idea")
            compare(shown[0].documentId, panelTest.newestSparkId())
            verify(shown[0].isNew)
            verify(!shown[1].isNew)
            compare(find("sparkTotal").text, "3")

            // The highlight moves with the next capture.
            typeIntoField("next")
            keyClick(Qt.Key_Return)
            const after = cards()
            verify(after[0].isNew)
            compare(after[0].text, "next")
            verify(!after[1].isNew)
        }

        function test_list_shows_four_and_counts_all() {
            verify(find("sparksHint").visible)
            verify(!find("sparkTotal").visible)
            panelTest.captureSparks(6)
            verify(!find("sparksHint").visible)
            compare(cards().length, 4)
            compare(cards()[0].text, "spark 6")
            verify(find("sparkTotal").visible)
            compare(find("sparkTotal").text, "6")
        }

        function test_phase_row_dots_and_overflow() {
            const dots = find("sessionDots")
            const extra = find("extraSessions")
            compare(dots.count, 0)
            compare(find("phaseLabel").text, "FOCUS")

            panelTest.completeFocusPhases(1)
            compare(find("phaseLabel").text, "BREAK")
            compare(dots.count, 1)

            panelTest.completeFocusPhases(3)
            compare(dots.count, 4)
            verify(!extra.visible)

            panelTest.completeFocusPhases(3)
            compare(dots.count, 4)
            verify(extra.visible)
            compare(extra.text, "+3")
        }

        function test_play_pause_switches_icon_and_timer() {
            const button = find("playPauseButton")
            compare(button.iconName, "play.fill")
            mouseClick(button)
            verify(PomodoroTimer.isRunning)
            compare(button.iconName, "pause.fill")
            const ring = find("focusRing")
            const before = ring.progress
            panelTest.tick()
            verify(ring.progress > before)
            mouseClick(button)
            verify(!PomodoroTimer.isRunning)
            compare(button.iconName, "play.fill")

            mouseClick(find("resetButton"))
            compare(ring.progress, 0)
            compare(PomodoroTimer.displayTime, PomodoroTimer.isFocusPhase ? "25:00" : "05:00")
        }

        // Tab and Shift+Tab walk every control of the panel, in reading order and
        // around; Space and Return press the focused button.
        function test_tab_order_and_keyboard_press() {
            typeIntoField("note")
            const order = ["submitButton", "playPauseButton", "resetButton", "captureField"]
            for (let i = 0; i < order.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(root.Window.activeFocusItem.objectName, order[i])
            }
            keyClick(Qt.Key_Backtab)
            compare(root.Window.activeFocusItem.objectName, "resetButton")
            keyClick(Qt.Key_Backtab)
            compare(root.Window.activeFocusItem.objectName, "playPauseButton")
            keyClick(Qt.Key_Space)
            verify(PomodoroTimer.isRunning)
            keyClick(Qt.Key_Return)
            verify(!PomodoroTimer.isRunning)
        }

        function test_spark_card_menu_from_the_keyboard_data() {
            return [
                { tag: "Menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier },
                { tag: "Shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier },
            ]
        }
        function test_spark_card_menu_from_the_keyboard(data) {
            typeIntoField("keyboard spark")
            keyClick(Qt.Key_Return)
            tryVerify(() => cards().length === 1)
            const card = cards()[0]
            // After the field, its (now disabled) submit button is skipped.
            find("captureField").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(card.activeFocus)
            keyClick(data.key, data.modifiers)
            const menu = findChild(card, "copyEntry").menu
            tryVerify(() => menu.opened)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => cards().length === 0)
        }
    }
}
