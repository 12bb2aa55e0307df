// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// What both hosts of the focus panel show (its own window, the popup inside the
// main window): the one PomodoroView, scrolling when its host is cut shorter than
// the view, with a hairline edge that keeps it apart from a dark window behind.
Flickable {
    id: scroller

    readonly property alias view: view

    contentWidth: width
    contentHeight: view.implicitHeight
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: interactive

    PomodoroView {
        id: view
        objectName: "pomodoroView"
        width: scroller.width
        height: implicitHeight
    }

    // Tab brings the focused control into view in a panel cut short.
    FocusInView {
        flickable: scroller
        margin: 8
    }

    Rectangle {
        parent: scroller
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: FirePalette.white(0.08)
    }
}
