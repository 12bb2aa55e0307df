// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// An empty background that moves the window when dragged and toggles maximise
// on a double click. Put it behind content; anything in front keeps its input.
//
// A MouseArea rather than pointer handlers: handlers behind a control still see
// a press the control took (and may take it over once the pointer moves), while
// a MouseArea only ever receives presses that nothing in front accepted. So a
// press on a chip, a block, a card or a field can never become a window move,
// even when the item holding it goes away in the middle of the drag.
MouseArea {
    id: area

    property point pressedAt
    property bool moving: false

    acceptedButtons: Qt.LeftButton

    onPressed: (mouse) => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        moving = false
    }
    onPositionChanged: (mouse) => {
        if (moving || !pressed)
            return
        if (Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) < Qt.styleHints.startDragDistance)
            return
        moving = true
        SystemMoveResize.startMove(area, Qt.point(mouse.x, mouse.y))
    }
    onReleased: moving = false
    onCanceled: moving = false
    onDoubleClicked: WindowState.toggleMaximized(area.Window.window)
}
