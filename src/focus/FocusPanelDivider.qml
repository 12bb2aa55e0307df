// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// A hairline across the focus panel: half a point of white at 0.06, which on a
// screen without scaling is one pixel at half the strength.
Rectangle {
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    implicitHeight: pixelRatio >= 2 ? 0.5 : 1 / pixelRatio
    color: FirePalette.white(pixelRatio >= 2 ? 0.06 : 0.06 * 0.5 * pixelRatio)
}
