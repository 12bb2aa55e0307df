// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The open document in a word: its words and when it last changed, on a capsule
// at the leading edge. Not clickable.
Item {
    id: chip

    property string text

    implicitHeight: capsule.height

    SoftShadow {
        anchors.fill: capsule
        color: "black"
        strength: 0.15
        blur: 8
        offsetY: 2
    }
    Rectangle {
        id: capsule
        width: Math.min(chip.width, row.implicitWidth + 24)
        height: row.implicitHeight + 14
        radius: height / 2
        color: FirePalette.white(0.12)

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
                objectName: "chipText"
                width: Math.min(implicitWidth, chip.width - 24 - 9)
                text: chip.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: Font.Medium
                color: FirePalette.white(0.8)
            }
        }
    }
}
