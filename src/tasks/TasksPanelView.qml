// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The panel beside the editor: the open document's chip, the clock, the tasks,
// the daily goal, the streak and the next events, top to bottom at their natural
// heights. In a window too short for all of them the cards scroll (wheel, drag,
// and the keyboard focus brought into view), under a background that stays; no
// scroll bar is drawn, as in the editor beside it.
Item {
    id: panel
    objectName: "tasksPanel"

    readonly property alias controller: controller

    implicitWidth: 240
    clip: true

    TasksPanelController {
        id: controller
        appState: AppState
    }

    // The deep background darkened by black at 0.35.
    Rectangle {
        anchors.fill: parent
        color: Qt.darker(FirePalette.deepBackground, 1 / 0.65)
    }
    Rectangle {
        width: 0.5
        height: parent.height
        color: FirePalette.white(0.08)
    }

    Flickable {
        id: scroller
        objectName: "tasksPanelScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: cards.y + cards.height + 14
        // Cards that fit take no drag and no wheel: the panel then never moves.
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: cards
            x: 24
            y: 40
            width: panel.width - 48
            spacing: 14

            OpenDocumentChip {
                visible: controller.hasOpenDocument
                text: controller.chipText
                width: parent.width
            }
            TimeCard {
                width: parent.width
                controller: controller
            }
            TasksCard {
                width: parent.width
                controller: controller
            }
            DailyGoalCard {
                width: parent.width
                controller: controller
            }
            StreakCard {
                width: parent.width
                controller: controller
            }
            CalendarCard {
                width: parent.width
                controller: controller
            }
        }
    }

    FocusInView {
        flickable: scroller
        margin: 14
    }
}
