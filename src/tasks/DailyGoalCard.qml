// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// Words written across every document against the daily goal, with a bar that
// springs to the new share of it.
PanelCard {
    id: card
    Accessible.name: qsTr("DAILY GOAL")

    required property TasksPanelController controller

    Column {
        spacing: 10

        Row {
            spacing: 6
            Icon {
                name: "scroll.fill"
                size: 10
                color: FirePalette.withOpacity(FirePalette.amber, 0.85)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: qsTr("DAILY GOAL")
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.bold: true
                font.letterSpacing: 1.2
                color: FirePalette.white(0.6)
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Item {
            width: parent.width
            height: total.implicitHeight

            FontMetrics {
                id: totalMetrics
                font: total.font
            }
            RollingTime {
                id: total
                objectName: "goalTotal"
                text: String(card.controller.totalWords)
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: FirePalette.white(0.95)
            }
            Text {
                objectName: "goalOf"
                x: total.width + 4
                y: totalMetrics.ascent - baselineOffset
                text: "/ " + card.controller.goal
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Medium
                color: FirePalette.white(0.4)
            }
        }

        Item {
            id: track
            width: parent.width
            height: 5

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: FirePalette.white(0.08)
            }
            Item {
                id: fill
                objectName: "goalFill"
                height: parent.height
                width: track.width * card.controller.goalProgress
                Behavior on width { TovraSpring { response: 0.6; damping: 0.8 } }

                SoftShadow {
                    anchors.fill: parent
                    visible: fill.width > 0
                    color: FirePalette.amber
                    strength: 0.4
                    blur: 4
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: FirePalette.amber }
                        GradientStop { position: 1; color: FirePalette.ember }
                    }
                }
            }
        }
    }
}
