// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The run of days on which the panel was opened, beside a glowing flame.
PanelCard {
    id: card
    Accessible.name: qsTr("STREAK")

    required property TasksPanelController controller

    Row {
        spacing: 12

        Item {
            width: 38
            height: 38
            anchors.verticalCenter: parent.verticalCenter

            SoftShadow {
                anchors.fill: parent
                color: FirePalette.amber
                strength: 0.4
                blur: 8
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: FirePalette.withOpacity(FirePalette.amber, 0.12)
            }
            AnimatedFlame {
                objectName: "streakFlame"
                anchors.centerIn: parent
                size: 16
            }
        }

        Column {
            spacing: 2
            anchors.verticalCenter: parent.verticalCenter

            Item {
                width: value.implicitWidth + 3 + unit.implicitWidth
                height: value.implicitHeight

                Text {
                    id: value
                    objectName: "streakValue"
                    text: card.controller.streak
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: FirePalette.white(0.95)
                }
                Text {
                    id: unit
                    objectName: "streakUnit"
                    x: value.implicitWidth + 3
                    y: value.baselineOffset - baselineOffset
                    text: card.controller.streakUnit
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: FirePalette.white(0.5)
                }
            }
            Text {
                text: qsTr("STREAK")
                textFormat: Text.PlainText
                font.pixelSize: 8
                font.bold: true
                font.letterSpacing: 1.2
                color: FirePalette.white(0.4)
            }
        }
    }
}
