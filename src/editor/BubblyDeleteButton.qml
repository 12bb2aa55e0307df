// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// Deletes the block it hovers over.
HoverCapsuleButton {
    iconName: "trash"
    word: qsTr("Delete")
    // The desktop's usual destructive red.
    tint: Qt.rgba(1.0, 0.23, 0.19, 1)
}
