// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The capture field's send button: a white arrow on a glowing amber-to-ember
// circle, drawn faint and inert until there is something to send.
Item {
    id: button

    signal clicked()

    implicitWidth: 22
    implicitHeight: 22
    opacity: enabled ? 1 : 0.3

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Capture")
    Accessible.onPressAction: button.clicked()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.clicked)
    KeyFocusFrame { radius: height / 2 }

    Canvas {
        readonly property real glow: 6
        x: -2 * glow
        y: -2 * glow
        width: button.width + 4 * glow
        height: button.height + 4 * glow
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const top = 2 * glow
            const fill = ctx.createLinearGradient(0, top, 0, top + button.height)
            fill.addColorStop(0, FirePalette.amber)
            fill.addColorStop(1, FirePalette.ember)
            ctx.fillStyle = fill
            ctx.shadowColor = FirePalette.withOpacity(FirePalette.amber, 0.5)
            ctx.shadowBlur = glow
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, button.width / 2, 0, 2 * Math.PI)
            ctx.fill()
        }
    }

    Icon {
        anchors.centerIn: parent
        name: "arrow.up"
        size: 11
        font.weight: Font.Bold
        color: "white"
    }

    MouseArea {
        anchors.fill: parent
        enabled: button.enabled
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.clicked()
    }
}
