// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// The small frameless window of the focus panel, opened beside the tray icon
// (or, where the app places its windows, under the main window's timer label).
// Escape closes it; so does a click elsewhere (the tray item hides it when it
// loses the focus).
Window {
    id: panelWindow

    // The tallest the panel may be beside its anchor on this screen (set by the
    // tray item as it places the panel); a taller panel scrolls.
    property int heightLimit: 100000

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: scroller.view.implicitWidth
    height: Math.min(scroller.view.implicitHeight, heightLimit)
    color: FirePalette.deepBackground
    title: "Tovra"

    FocusPanelScroller {
        id: scroller
        anchors.fill: parent
    }

    onVisibleChanged: if (visible) scroller.view.panelShown()

    Shortcut {
        sequence: "Escape"
        onActivated: panelWindow.hide()
    }
}
