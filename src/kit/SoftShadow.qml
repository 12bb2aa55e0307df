// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// A soft shadow or glow around a rounded shape, without shader effects: a few
// growing translucent copies of the shape whose alphas add up to `strength`.
// Place it behind the shape, filling the shape's bounds.
//     SoftShadow { anchors.fill: capsule; color: FirePalette.amber; strength: 0.3; blur: 12 }
Item {
    id: shadow

    property color color: "black"
    // Opacity at the shape's edge.
    property real strength: 0.2
    // How far the shadow spreads beyond the shape.
    property real blur: 8
    property real offsetX: 0
    property real offsetY: 0
    // Corner radius of the shape; a capsule by default.
    property real radius: height / 2

    readonly property int layers: 5

    Repeater {
        model: shadow.layers
        Rectangle {
            required property int index
            readonly property real spread: shadow.blur * (index + 1) / shadow.layers
            x: shadow.offsetX - spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.radius + spread
            color: shadow.color
            // Inner layers overlap all outer ones; together they fade towards the rim.
            opacity: shadow.strength / shadow.layers
        }
    }
}
