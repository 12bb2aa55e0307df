// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The next events of the user's calendars: the first three of the coming 24
// hours, and how many there are in all.
PanelCard {
    id: card
    Accessible.name: qsTr("UP NEXT")

    required property TasksPanelController controller

    Column {
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(header.height, badge.height)

            Row {
                id: header
                spacing: 6
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    name: "calendar"
                    size: 10
                    color: FirePalette.withOpacity(FirePalette.amber, 0.85)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: qsTr("UP NEXT")
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.bold: true
                    font.letterSpacing: 1.2
                    color: FirePalette.white(0.6)
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Rectangle {
                id: badge
                objectName: "eventBadge"
                visible: card.controller.eventCount > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: height / 2
                color: FirePalette.withOpacity(FirePalette.amber, 0.2)
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.controller.eventCount
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: Font.ExtraBold
                    color: FirePalette.amber
                }
            }
        }

        Row {
            objectName: "nothingScheduled"
            visible: card.controller.eventCount === 0
            spacing: 8
            topPadding: 2
            bottomPadding: 2
            Rectangle {
                width: 6
                height: 6
                radius: 3
                color: FirePalette.white(0.1)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: qsTr("Nothing scheduled")
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Medium
                color: FirePalette.white(0.4)
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Column {
            visible: card.controller.eventCount > 0
            width: parent.width
            spacing: 8

            Repeater {
                objectName: "eventRows"
                model: card.controller.shownEvents

                Row {
                    id: eventRow
                    required property var modelData
                    width: parent.width
                    spacing: 8

                    Item {
                        width: 2
                        height: 22
                        anchors.verticalCenter: parent.verticalCenter
                        SoftShadow {
                            anchors.fill: parent
                            radius: 0
                            color: FirePalette.amber
                            strength: 0.5
                            blur: 3
                        }
                        Rectangle {
                            anchors.fill: parent
                            color: FirePalette.withOpacity(FirePalette.amber, 0.7)
                        }
                    }
                    Column {
                        width: parent.width - 10
                        spacing: 1
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            objectName: "eventTitle"
                            width: parent.width
                            text: eventRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: FirePalette.white(0.85)
                        }
                        Text {
                            objectName: "eventTime"
                            text: eventRow.modelData.time
                            textFormat: Text.PlainText
                            font.pixelSize: 9
                            font.weight: Font.Medium
                            font.letterSpacing: 0.3
                            color: FirePalette.white(0.45)
                        }
                    }
                }
            }
        }
    }
}
