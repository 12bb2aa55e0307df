// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window

// A plain TextEdit in a Flickable, the caret in its first paragraph; the size of
// the app's body text on its surface colour.
Window {
    width: benchWidth
    height: benchHeight
    visible: true
    title: "bare TextEdit"
    color: "#1f1c1a"

    Flickable {
        anchors.fill: parent
        // The app's text column: 24 from the sides, below a 56 high header.
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 56
        contentHeight: edit.height
        clip: true

        TextEdit {
            id: edit
            width: parent.width
            text: benchText
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: "#b3b3b3"
            font.pixelSize: 16
            focus: true
            Component.onCompleted: cursorPosition = 20
        }
    }
}
