// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The card look of the tasks panel: content stretched to the card's width and
// padded, on a rounded rectangle of white at 0.08 (a flat stand-in for tinted
// glass), outlined by a top-to-bottom fade of white, with a soft shadow below.
//     PanelCard { width: parent.width; padding: 18; Column { ... } }
// The content's height sets the card's height.
Item {
    id: card

    // Inner padding on every side.
    property real padding: 16
    property real radius: 16
    default property alias content: holder.data

    // A named group to a screen reader: each card sets Accessible.name.
    Accessible.role: Accessible.Grouping

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    Canvas {
        id: chrome
        // Room for the shadow (radius 12, 4 down) around the card.
        readonly property real margin: 18
        x: -margin
        y: -margin
        width: card.width + 2 * margin
        height: card.height + 2 * margin
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const m = margin, w = card.width, h = card.height, r = Math.min(card.radius, w / 2, h / 2)
            function shape(inset) {
                ctx.beginPath()
                ctx.roundedRect(m + inset, m + inset, w - 2 * inset, h - 2 * inset, r - inset, r - inset)
            }
            // Shadow outside the card only: draw it under an opaque shape, then
            // cut the shape away so the translucent fill does not darken.
            ctx.save()
            ctx.shadowColor = Qt.rgba(0, 0, 0, 0.2)
            ctx.shadowBlur = 12
            ctx.shadowOffsetY = 4
            ctx.fillStyle = "black"
            shape(0)
            ctx.fill()
            ctx.restore()
            ctx.globalCompositeOperation = "destination-out"
            shape(0)
            ctx.fill()
            ctx.globalCompositeOperation = "source-over"

            ctx.fillStyle = Qt.rgba(1, 1, 1, 0.08)
            shape(0)
            ctx.fill()
            const outline = ctx.createLinearGradient(0, m, 0, m + h)
            outline.addColorStop(0, Qt.rgba(1, 1, 1, 0.15))
            outline.addColorStop(1, Qt.rgba(1, 1, 1, 0.05))
            ctx.strokeStyle = outline
            ctx.lineWidth = 0.5
            shape(0.25)
            ctx.stroke()
        }
    }

    Item {
        id: holder
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        height: card.height - 2 * card.padding
        // Stretch every direct child to the full inner width, leading-aligned.
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].width = Qt.binding(() => holder.width)
        }
    }
}
