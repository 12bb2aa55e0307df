// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Tovra

// The focus panel as a popup inside the main window: under its label with the
// corner under the flame, cut to a small window, closed by Escape or a press
// outside, the keyboard in its field and back where it was after; and the same
// capture as the panel's own window shows.
Item {
    id: root
    width: 800
    height: 700

    TextField {
        id: before
        objectName: "before"
        x: 400
        y: 600
        width: 200
    }
    Rectangle {
        id: label
        x: 124
        y: 12
        width: 60
        height: 28
    }
    FocusPanelPopup {
        id: popup
        anchorItem: label
    }
    // The other host's content.
    PomodoroView {
        id: otherView
        x: 480
        width: 300
        visible: false
    }

    TestCase {
        name: "FocusPanelPopup"
        when: windowShown

        function field(host) {
            const item = findChild(host, "captureField")
            verify(item, "no capture field")
            return item
        }

        function openPopup() {
            before.forceActiveFocus()
            popup.open()
            tryVerify(() => popup.opened)
            tryVerify(() => field(popup.contentItem).activeFocus, 2000, "the field did not take the keyboard")
            verify(TrayItem.isPanelOpen)
        }

        function init() {
            root.width = 800
            root.height = 700
            TrayItem.capture.quickNote = ""
        }

        function cleanup() {
            popup.close()
            tryVerify(() => !popup.visible)
        }

        function test_hangs_under_the_label() {
            openPopup()
            compare(popup.x, label.x)
            compare(popup.y, label.y + label.height + 6)
            compare(popup.width, 300)
            compare(popup.height, popup.contentItem.view.implicitHeight)
            compare(TrayItem.inWindowPanelGeometry, Qt.rect(popup.x, popup.y, popup.width, popup.height))
        }

        function test_cut_to_a_short_window() {
            root.height = 300
            openPopup()
            compare(popup.y + popup.height, 300 - 4)
            verify(popup.contentItem.interactive, "a cut panel scrolls")
        }

        function test_closes_and_gives_the_keyboard_back_data() {
            return [
                { tag: "Escape", close: () => keyClick(Qt.Key_Escape) },
                { tag: "press outside", close: () => mouseClick(root, 700, 300) },
            ]
        }
        function test_closes_and_gives_the_keyboard_back(data) {
            openPopup()
            data.close()
            tryVerify(() => !popup.visible)
            verify(!TrayItem.isPanelOpen)
            compare(TrayItem.inWindowPanelGeometry, Qt.rect(0, 0, 0, 0))
            verify(before.activeFocus, "the keyboard did not come back")
        }

        // Tab goes round the panel's controls and never leaves it for the window's.
        function test_tab_stays_in_the_panel() {
            openPopup()
            for (let i = 0; i < 8; ++i) {
                keyClick(Qt.Key_Tab)
                const focused = root.Window.activeFocusItem
                let inside = false
                for (let item = focused; item; item = item.parent)
                    inside = inside || item === popup.contentItem
                verify(inside, "Tab " + (i + 1) + " took the keyboard to " + focused)
            }
        }

        function test_shares_the_note_with_the_other_host() {
            openPopup()
            keyClick("a")
            keyClick("b")
            compare(TrayItem.capture.quickNote, "ab")
            compare(field(otherView).text, "ab")
            // Typed into in the other host, the note is there in this one.
            field(otherView).forceActiveFocus()
            keyClick("c")
            compare(field(popup.contentItem).text, "abc")
        }
    }
}
