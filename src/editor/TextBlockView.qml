// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A heading, body, quote or code block. The four share one field, so a typed
// shortcut that turns a body into a heading, quote or code block keeps the
// caret in place; only the look around it changes.
Item {
    id: view

    property Item block
    readonly property int blockType: block.blockType
    readonly property bool isQuote: blockType === BlockType.Quote
    readonly property bool isCode: blockType === BlockType.Code
    // Quote: 4 above and below the row; code: 14 on every side of the box.
    readonly property real inset: isCode ? 14 : isQuote ? 4 : 0
    readonly property real leading: isCode ? 14 : isQuote ? 3 + 14 : 0

    implicitHeight: field.implicitHeight + 2 * inset

    function takeFocus(cursorPosition) { field.takeFocus(cursorPosition) }
    function takeFocusAt(sceneX, atLastLine) { field.takeFocusAt(sceneX, atLastLine) }
    function markAt(sceneX, sceneY) { return field.markAt(sceneX, sceneY) }
    function markAtCaret() { return field.markAtCaret() }
    function replaceText(start, length, replacement) { field.replaceText(start, length, replacement) }
    function revealRange(start, length) { field.revealRange(start, length) }
    function selectRange(start, length) { field.selectRange(start, length) }

    TextBlockStyle {
        id: style
        blockType: view.blockType
    }

    Rectangle {
        visible: view.isCode
        anchors.fill: parent
        radius: 8
        color: FirePalette.white(0.025)
    }
    Rectangle {
        visible: view.isQuote
        x: 0
        y: view.inset
        width: 3
        height: field.height
        radius: 1.5
        color: FirePalette.withOpacity(FirePalette.amber, 0.4)
    }

    BlockTextField {
        id: field
        x: view.leading
        y: view.inset
        // Clear of the hover buttons on the right (a code box's own padding counts).
        width: view.width - view.leading - Math.max(view.isCode ? 14 : 0, view.block.textClearance)
        controller: view.block.controller
        wrapper: view.block
        blockId: view.block.blockId
        style: style
    }
}
