// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The flame capsule at the end of the editor's bottom bar that starts the
// five-minute flow countdown. It widens to show "Flow" on hover and stays wide,
// with the remaining time, while the countdown runs and after it has run out.
Item {
    id: button

    // The application's countdown, so a rebuilt button shows the same run.
    property FlowTimer timer: FlowTimer
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    readonly property bool isActive: timer.isActive
    readonly property bool open: hovered || isActive

    property real hoverProgress: hovered ? 1 : 0
    Behavior on hoverProgress { TovraSpring { response: 0.35; damping: 0.7 } }
    property real activeProgress: isActive ? 1 : 0
    Behavior on activeProgress { TovraSpring { response: 0.4; damping: 0.75 } }
    property real pressProgress: pressed ? 1 : 0
    Behavior on pressProgress { TovraSpring { response: 0.2; damping: 0.5 } }
    // How far the label row is revealed: by hover or by a run, whichever is more.
    readonly property real openProgress: Math.max(hoverProgress, activeProgress)

    readonly property real padding: 8 + 4 * openProgress
    readonly property real labelWidth: (6 + labels.implicitWidth) * Math.max(0, Math.min(1, openProgress))

    implicitWidth: 2 * padding + flame.implicitWidth + labelWidth
    implicitHeight: 28
    scale: 1 - 0.06 * pressProgress

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Flow")
    Accessible.onPressAction: button.activate()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.activate)
    KeyFocusFrame { radius: height / 2 }

    function activate() {
        if (!button.timer.isRunning)
            button.timer.start()
    }

    // Tint and glow: active wins over hover, hover over rest.
    readonly property real tintOpacity: 0.08 + 0.06 * hoverProgress * (1 - activeProgress) + 0.10 * activeProgress
    readonly property real glowOpacity: 0.08 + 0.12 * hoverProgress * (1 - activeProgress) + 0.22 * activeProgress
    readonly property real glowRadius: 5 + 5 * hoverProgress * (1 - activeProgress) + 7 * activeProgress

    SoftShadow {
        anchors.fill: parent
        color: FirePalette.amber
        strength: button.glowOpacity
        blur: button.glowRadius
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FirePalette.withOpacity(FirePalette.amber, button.tintOpacity)
        border.width: 0.5
        border.color: FirePalette.white(0.08)
    }

    Item {
        anchors.fill: parent
        clip: true

        Icon {
            id: flame
            name: "flame.fill"
            size: 11
            color: FirePalette.amber
            x: button.padding
            anchors.verticalCenter: parent.verticalCenter
        }

        Row {
            id: labels
            spacing: 6
            x: flame.x + flame.implicitWidth + 6 + 10 * (1 - button.openProgress)
            anchors.verticalCenter: parent.verticalCenter
            opacity: Math.max(0, Math.min(1, button.openProgress))
            visible: opacity > 0.01

            Text {
                text: qsTr("Flow")
                font.pixelSize: 11
                font.weight: Font.Medium
                color: FirePalette.white(0.9)
                anchors.verticalCenter: parent.verticalCenter
            }
            RollingTime {
                visible: button.isActive
                text: button.timer.displayTime
                font.pixelSize: 11
                font.weight: Font.Medium
                color: FirePalette.white(0.55)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activate()
    }
}
