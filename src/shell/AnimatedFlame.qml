import QtQuick
import Tovra

// The flame emblem: "flame.fill" filled with a top-to-bottom fire gradient,
// flickering sideways and upwards at unequal periods while a soft amber glow
// breathes behind it. The three motions start from their first phase whenever
// the flame is shown.
Item {
    id: flame

    // Font size of the flame symbol.
    property real size: 48
    // Phases of the three motions, 0 (state false) to 1 (state true).
    property real flickerA: 0
    property real flickerB: 0
    property real glowBreathing: 0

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

    // The three motions step ten times a second instead of every frame: each step
    // redraws the whole window, and the swings are slow and a few pixels wide.
    readonly property int stepMs: 100
    property double shownSince: 0
    Timer {
        interval: flame.stepMs
        repeat: true
        running: flame.visible
        triggeredOnStart: true
        onTriggered: {
            const now = Date.now()
            if (flame.shownSince === 0)
                flame.shownSince = now
            const elapsed = now - flame.shownSince
            flame.flickerA = TovraAnimation.swing(elapsed, 1200)
            flame.flickerB = TovraAnimation.swing(elapsed, 900)
            flame.glowBreathing = TovraAnimation.swing(elapsed, 2000)
        }
    }

    onVisibleChanged: if (!visible) { flickerA = 0; flickerB = 0; glowBreathing = 0; shownSince = 0 }
}
