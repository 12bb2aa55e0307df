// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The document's title in a small capsule in the writing area's top-right
// corner; it never takes the pointer.
Item {
    id: pill

    property string title

    implicitWidth: 24 + 4 + 5 + label.implicitWidth
    implicitHeight: 14 + label.implicitHeight
    enabled: false

    SoftShadow {
        anchors.fill: parent
        color: "black"
        strength: 0.15
        blur: 8
        offsetY: 2
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FirePalette.white(0.12)
    }

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Item {
            width: 4
            height: 4
            anchors.verticalCenter: parent.verticalCenter
            SoftShadow {
                anchors.fill: parent
                color: FirePalette.amber
                strength: 0.5
                blur: 3
            }
            Rectangle {
                anchors.fill: parent
                radius: 2
                color: FirePalette.withOpacity(FirePalette.amber, 0.6)
            }
        }
        Text {
            id: label
            objectName: "titlePillText"
            width: pill.width - 24 - 9
            text: pill.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            font.weight: Font.Medium
            color: FirePalette.white(0.8)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
