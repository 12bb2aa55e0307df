// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The timer's ring: a faint track, the progress arc growing clockwise from
// twelve o'clock with an amber glow, and the fire-filled flame in the centre.
Item {
    id: ring

    // 0 at the start of a phase, 1 when it has run down.
    property real progress: 0
    // What is drawn: each change of progress runs there linearly in one second,
    // while the panel is on screen. A hidden panel jumps instead: an animation
    // there would repaint the arc sixty times a second for no one.
    property real shownProgress: progress
    readonly property bool onScreen: Window.window !== null && Window.window.visible
    Behavior on shownProgress {
        enabled: ring.onScreen
        NumberAnimation { duration: 1000; easing.type: Easing.Linear }
    }
    onShownProgressChanged: arc.requestPaint()

    readonly property real lineWidth: 3
    implicitWidth: 84
    implicitHeight: 84

    // Track: a full circle. A border lies inside its rectangle, so its centre line
    // is the arc's circle, half a line in from the frame.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: ring.lineWidth
        border.color: FirePalette.white(0.06)
        antialiasing: true
    }

    Canvas {
        id: arc
        // Room around the ring for the glow.
        readonly property real glow: 12
        x: -glow
        y: -glow
        width: ring.width + 2 * glow
        height: ring.height + 2 * glow
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            // A fresh phase draws no arc at all (not even the round caps).
            if (ring.shownProgress <= 0)
                return
            const radius = (ring.width - ring.lineWidth) / 2
            const centre = width / 2
            const stroke = ctx.createLinearGradient(0, centre - radius, 0, centre + radius)
            stroke.addColorStop(0, FirePalette.amberSoft)
            stroke.addColorStop(1, FirePalette.amber)
            ctx.strokeStyle = stroke
            ctx.lineWidth = ring.lineWidth
            ctx.lineCap = "round"
            ctx.shadowColor = FirePalette.withOpacity(FirePalette.amber, 0.4)
            ctx.shadowBlur = glow
            const start = -Math.PI / 2
            ctx.beginPath()
            ctx.arc(centre, centre, radius, start, start + 2 * Math.PI * Math.min(1, ring.shownProgress), false)
            ctx.stroke()
        }
    }

    // The centre flame: size 28, amberSoft through amber to ember, amber glow.
    Canvas {
        id: flame
        readonly property real pixelSize: Math.round(28 * 1.2)
        readonly property real glow: 8
        anchors.centerIn: parent
        width: pixelSize + 4 * glow
        height: pixelSize + 4 * glow
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const top = 2 * glow
            const fire = ctx.createLinearGradient(0, top, 0, top + pixelSize)
            fire.addColorStop(0, FirePalette.amberSoft)
            fire.addColorStop(0.5, FirePalette.amber)
            fire.addColorStop(1, FirePalette.ember)
            ctx.font = pixelSize + "px '" + Icons.fontFamily + "'"
            ctx.textAlign = "center"
            ctx.textBaseline = "top"
            ctx.shadowColor = FirePalette.withOpacity(FirePalette.amber, 0.5)
            ctx.shadowBlur = glow
            ctx.fillStyle = fire
            ctx.fillText(Icons.glyph("flame.fill"), width / 2, top)
        }
    }
}
