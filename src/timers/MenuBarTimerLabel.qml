import QtQuick
import Tovra

// The timer's label in the main window's top-left cluster, with or without a tray
// (a tray icon cannot show the time): the flame, resting while the focus timer is
// stopped and breathing while it runs, followed by the time while it runs. A
// click opens or closes the focus panel below it.
Item {
    id: label

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 28

    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, () => TrayItem.togglePanelBelow(label))
    KeyFocusFrame { radius: height / 2 }
    Accessible.name: PomodoroTimer.isRunning ? "Focus timer " + PomodoroTimer.displayTime : "Focus timer"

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
            // Stepped in C++ at the tray's low rate: no animation runs here.
            opacity: TrayItem.flameOpacity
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
