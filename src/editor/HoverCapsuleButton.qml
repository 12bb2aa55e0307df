// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The compact glass capsule shared by the hover buttons: an icon that widens on
// hover to show a word before it, glows in its tint and shrinks while pressed.
// A click anywhere on it emits clicked().
Item {
    id: button

    property string iconName
    property string word
    property color tint: FirePalette.amber

    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed

    signal clicked()

    property real hoverProgress: hovered ? 1 : 0
    Behavior on hoverProgress { TovraSpring { response: 0.35; damping: 0.7 } }
    property real pressProgress: pressed ? 1 : 0
    Behavior on pressProgress { TovraSpring { response: 0.2; damping: 0.5 } }

    readonly property real padding: 8 + 4 * hoverProgress
    readonly property real wordWidth: (label.implicitWidth + 6) * Math.max(0, Math.min(1, hoverProgress))
    // As wide as it gets, with the word shown: what the text beside it keeps clear of.
    readonly property real widestWidth: 2 * 12 + glyph.implicitWidth + label.implicitWidth + 6

    implicitWidth: 2 * padding + glyph.implicitWidth + wordWidth
    implicitHeight: 28
    scale: 1 - 0.06 * pressProgress

    Accessible.role: Accessible.Button
    Accessible.name: word
    Accessible.onPressAction: button.clicked()

    SoftShadow {
        anchors.fill: parent
        color: button.tint
        strength: 0.1 + 0.25 * button.hoverProgress
        blur: 4 + 8 * button.hoverProgress
        offsetY: 1 + 3 * button.hoverProgress
    }

    // The capsule's own ground under the tint: the button floats over text and
    // pictures, and a tint alone over a bright picture is all but invisible.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FirePalette.editorSurface
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.12 + 0.18 * button.hoverProgress)
        border.width: 0.5
        border.color: FirePalette.white(0.08 + 0.1 * button.hoverProgress)
    }

    Item {
        anchors.fill: parent
        clip: true

        Text {
            id: label
            text: button.word
            x: button.padding + 8 * (1 - button.hoverProgress)
            anchors.verticalCenter: parent.verticalCenter
            opacity: Math.max(0, Math.min(1, button.hoverProgress))
            visible: opacity > 0.01
            font.pixelSize: 11
            font.weight: Font.Medium
            color: FirePalette.white(0.9)
            textFormat: Text.PlainText
        }
        Icon {
            id: glyph
            name: button.iconName
            size: 10
            font.weight: Font.Medium
            x: button.padding + button.wordWidth
            anchors.verticalCenter: parent.verticalCenter
            color: FirePalette.white(0.55 + 0.4 * button.hoverProgress)
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
