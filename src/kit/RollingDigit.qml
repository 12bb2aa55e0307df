// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// One character of a rolling time: when it changes, the old character slides up
// and fades while the new one rises into place (0.2 s, ease in and out).
// The roll moves in four steps rather than every frame: each frame redraws the
// whole window, which under a software renderer costs several ms of CPU, and a
// clock ticks once a second.
Item {
    id: cell

    property string character
    property font font
    property color color: "white"

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    // How far a character travels while it fades.
    readonly property real travel: height * 0.45

    // The ease-in-out curve (0.42, 0, 0.58, 1) at 0, 50, 100, 150 and 200 ms.
    readonly property var eased: [0, 0.129, 0.5, 0.871, 1]
    readonly property int lastStep: eased.length - 1
    property int step: lastStep
    readonly property real progress: eased[step]

    // The roll's first step looks exactly like what is on screen, so the texts
    // change only at the second, 50 ms on: one frame less per change.
    property bool starting: false
    Component.onCompleted: shown.text = character

    onCharacterChanged: {
        // Only where someone can see it roll (not in a hidden panel).
        if (cell.Window.window && cell.Window.window.visible) {
            starting = true
            roll.restart()
        } else {
            roll.stop()
            starting = false
            leaving.text = shown.text
            shown.text = character
            step = lastStep
        }
    }

    Text {
        id: leaving
        font: cell.font
        color: cell.color
        y: -cell.travel * cell.progress
        opacity: 1 - cell.progress
        visible: cell.step < cell.lastStep
    }
    Text {
        id: shown
        font: cell.font
        color: cell.color
        y: cell.travel * (1 - cell.progress)
        opacity: cell.progress
    }

    Timer {
        id: roll
        interval: 50
        repeat: true
        onTriggered: {
            if (cell.starting) {
                cell.starting = false
                leaving.text = shown.text
                shown.text = cell.character
                cell.step = 1
                return
            }
            cell.step = Math.min(cell.step + 1, cell.lastStep)
            if (cell.step === cell.lastStep)
                stop()
        }
    }
}
