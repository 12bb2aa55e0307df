// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A symbol icon by its name ("flame.fill", "sidebar.right", ...), drawn from the
// Material Icons font. `size` is the font size the views give for the symbol.
Text {
    property string name
    property real size: 13

    text: Icons.glyph(name)
    font.family: Icons.fontFamily
    // Material glyphs fill less of their em box than text symbols do; a little
    // larger keeps an icon of size N the optical size of text of size N.
    font.pixelSize: Math.round(size * 1.2)
    color: "white"
    renderType: Text.QtRendering
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
