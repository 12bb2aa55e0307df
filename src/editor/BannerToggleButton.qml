// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// Switches an image between its inline form and the banner on top.
HoverCapsuleButton {
    property bool isBanner: false

    iconName: isBanner ? "rectangle.compress.vertical" : "rectangle.expand.vertical"
    word: isBanner ? qsTr("Unbanner") : qsTr("Banner")
    tint: FirePalette.amber
}
