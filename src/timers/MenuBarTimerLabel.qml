import QtQuick
import Tovra

// The timer's label in the main window, for desktops without a tray: the flame,
// resting while the focus timer is stopped and breathing while it runs, followed
// by the time while it runs. A click opens or closes the focus panel below it.
Item {
    id: label

    // Seconds since the timer last started; loops over one breath.
    property real breath: 0

    visible: !TrayItem.isTrayAvailable
    implicitWidth: row.implicitWidth + 12
    implicitHeight: 28

    Accessible.role: Accessible.Button
    Accessible.name: PomodoroTimer.isRunning ? "Focus timer " + PomodoroTimer.displayTime : "Focus timer"

    NumberAnimation on breath {
        from: 0
        to: 2 * TrayFlameOpacity.breathSeconds
        duration: 2000 * TrayFlameOpacity.breathSeconds
        loops: Animation.Infinite
        running: PomodoroTimer.isRunning && label.visible
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FirePalette.white(mouse.containsMouse || TrayItem.isPanelOpen ? 0.08 : 0)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Icon {
            objectName: "timerFlame"
            name: "flame.fill"
            size: 12
            color: FirePalette.white(0.85)
            opacity: TrayFlameOpacity.at(PomodoroTimer.isRunning, label.breath)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "timerTime"
            visible: PomodoroTimer.isRunning
            text: PomodoroTimer.displayTime
            font.pixelSize: 11
            font.weight: Font.Medium
            color: FirePalette.white(0.85)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: TrayItem.togglePanelBelow(label)
    }
}
