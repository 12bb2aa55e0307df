// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
// Space, Return and Enter press the control it is attached to, the keyboard's
// equivalent of a click:
//     Keys.onPressed: (event) => KeyPress.handle(event, button.clicked)
// and the other keys every view reads alike.
import QtQuick

QtObject {
    function isPress(event) {
        return event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
            ? event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            : false
    }
    function handle(event, action) {
        if (!isPress(event))
            return
        event.accepted = true
        action()
    }
    // 1 for Tab, -1 for Shift+Tab (X11 reports it as Backtab), 0 for any other key.
    function tabStep(event) {
        if ((event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab)
                || (event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) !== 0)
            return 0
        return event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier) ? 1 : -1
    }
    // The Menu key or Shift+F10: the focused thing's context menu.
    function opensContextMenu(event) {
        const held = event.modifiers & ~Qt.KeypadModifier
        return (event.key === Qt.Key_Menu && held === Qt.NoModifier)
            || (event.key === Qt.Key_F10 && held === Qt.ShiftModifier)
    }
}
