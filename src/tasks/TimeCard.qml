// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The clock: hours and minutes with their rolling digits, the day period in amber
// and the upper-cased date.
PanelCard {
    id: card
    Accessible.name: card.controller.timeText

    required property TasksPanelController controller

    padding: 18

    Column {
        spacing: 6

        Item {
            width: parent.width
            height: time.implicitHeight

            FontMetrics {
                id: timeMetrics
                font: time.font
            }
            RollingTime {
                id: time
                objectName: "clockTime"
                text: card.controller.timeText
                font.pixelSize: 32
                font.weight: Font.Light
                color: FirePalette.white(0.85)
            }
            Text {
                objectName: "clockDayPeriod"
                x: time.width + 4
                // On the time's baseline.
                y: timeMetrics.ascent - baselineOffset
                text: card.controller.dayPeriodText
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 1.0
                color: FirePalette.withOpacity(FirePalette.amber, 0.7)
            }
        }
        Text {
            objectName: "clockDate"
            width: parent.width
            text: card.controller.dateText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.Medium
            font.letterSpacing: 0.3
            color: FirePalette.white(0.5)
        }
    }
}
