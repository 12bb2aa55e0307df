// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The visible mark of keyboard focus: an amber outline just outside a control
// while it holds the active focus (which the app's own buttons only take from
// Tab and Shift+Tab, never from a click).
//     KeyFocusFrame { radius: height / 2 }
Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    color: "transparent"
    border.width: 1.5
    border.color: FirePalette.withOpacity(FirePalette.amber, 0.85)
    antialiasing: true
    visible: parent.activeFocus
    z: 10
}
