// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The flame emblem: "flame.fill" filled with a top-to-bottom fire gradient,
// flickering sideways and upwards at unequal periods while a soft amber glow
// breathes behind it. The three motions start from their first phase whenever
// the flame is shown or its window becomes active, and come to rest a few seconds
// later (FlameMotion): a still flame costs no frames.
Item {
    id: flame

    // Font size of the flame symbol.
    property real size: 48
    // Phases of the three motions, 0 (state false) to 1 (state true).
    readonly property alias flickerA: motion.flickerA
    readonly property alias flickerB: motion.flickerB
    readonly property alias glowBreathing: motion.glowBreathing
    // How long the flame moves after it is shown or its window becomes active (ms).
    property alias moveMs: motion.moveMs
    // The flame is moving or still coming to rest.
    readonly property alias moving: motion.moving

    // All three layers have been painted once: the next frame shows the flame.
    readonly property bool ready: bodyGlow.painted && wideGlow.painted && body.painted

    readonly property real pixelSize: Math.round(size * 1.2)
    readonly property string glyph: Icons.glyph("flame.fill")

    implicitWidth: pixelSize
    implicitHeight: pixelSize

    // The glow is the glyph's own blurred shadow; two blur radii crossfade as the
    // glow breathes, which reads as one glow swelling from radius 10 to 20.
    component Glow: Canvas {
        id: glow
        // The blurred shadow takes tens of milliseconds to paint: on a thread of its
        // own, not the GUI thread that has the first key to take.
        renderStrategy: Canvas.Threaded
        property real blur: 10
        property bool painted: false
        onPainted: painted = true
        readonly property real margin: blur * 2
        x: -margin
        y: -margin
        width: flame.pixelSize + 2 * margin
        height: flame.pixelSize + 2 * margin
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.font = flame.pixelSize + "px '" + Icons.fontFamily + "'"
            ctx.textAlign = "center"
            ctx.textBaseline = "top"
            // Draw the glyph off the canvas and throw only its shadow back in.
            const away = width + 2 * margin
            ctx.shadowColor = FirePalette.amber
            ctx.shadowBlur = blur
            ctx.shadowOffsetX = away
            ctx.fillStyle = FirePalette.amber
            ctx.fillText(flame.glyph, width / 2 - away, margin)
        }
    }

    Glow {
        id: bodyGlow
        blur: 10
        opacity: 0.25 * (1 - flame.glowBreathing)
    }
    Glow {
        id: wideGlow
        blur: 20
        opacity: 0.6 * flame.glowBreathing
    }

    Canvas {
        id: body
        property bool painted: false
        onPainted: painted = true
        width: flame.pixelSize
        height: flame.pixelSize
        transform: Scale {
            origin.x: body.width / 2
            origin.y: body.height / 2
            xScale: 0.97 + 0.06 * flame.flickerA
            yScale: 0.95 + 0.10 * flame.flickerB
        }
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const fire = ctx.createLinearGradient(0, 0, 0, height)
            fire.addColorStop(0, FirePalette.flameTip)
            fire.addColorStop(0.5, FirePalette.amber)
            fire.addColorStop(1, FirePalette.ember)
            ctx.fillStyle = fire
            ctx.font = flame.pixelSize + "px '" + Icons.fontFamily + "'"
            ctx.textAlign = "center"
            ctx.textBaseline = "top"
            ctx.fillText(flame.glyph, width / 2, 0)
        }
    }

    FlameMotion {
        id: motion
        shown: flame.visible
        active: flame.Window.active
    }
}
