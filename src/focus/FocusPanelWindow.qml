// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// The small frameless window of the focus panel, opened beside the tray icon
// (or the main window's timer label). Escape closes it; so does a click elsewhere
// (the tray item hides it when it loses the focus).
Window {
    id: panelWindow

    // The tallest the panel may be beside its anchor on this screen (set by the
    // tray item as it places the panel); a taller panel scrolls.
    property int heightLimit: 100000

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: view.implicitWidth
    height: Math.min(view.implicitHeight, heightLimit)
    color: FirePalette.deepBackground
    title: "Tovra"

    Flickable {
        id: scroller
        anchors.fill: parent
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
    }

    // A hairline edge keeps the panel apart from a dark window behind it.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: FirePalette.white(0.08)
    }

    onVisibleChanged: if (visible) view.panelShown()

    // In a panel cut to a short screen, Tab brings the focused control into view.
    FocusInView {
        flickable: scroller
        margin: 8
    }

    Shortcut {
        sequence: "Escape"
        onActivated: panelWindow.hide()
    }
}
