import QtQuick
import QtQuick.Window
import Tovra

// The small frameless window of the focus panel, opened beside the tray icon
// (or the main window's timer label). Escape closes it; so does a click elsewhere
// (the tray item hides it when it loses the focus).
Window {
    id: panelWindow

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: view.implicitWidth
    height: view.implicitHeight
    color: FirePalette.deepBackground
    title: "Tovra"

    PomodoroView {
        id: view
        objectName: "pomodoroView"
        anchors.fill: parent
    }

    // A hairline edge keeps the panel apart from a dark window behind it.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: FirePalette.white(0.08)
    }

    onVisibleChanged: if (visible) view.panelShown()

    Shortcut {
        sequence: "Escape"
        onActivated: panelWindow.hide()
    }
}
