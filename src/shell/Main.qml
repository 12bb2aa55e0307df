import QtQuick
import QtQuick.Window
import Tovra

Window {
    id: window
    width: 1100
    height: 750
    minimumWidth: 800
    minimumHeight: 500
    visible: true
    color: Qt.rgba(0.09, 0.08, 0.07, 1)
    title: "Tovra"

    Text {
        anchors.centerIn: parent
        color: "white"
        text: AppState.hasOpenDocument ? AppState.openDocumentTitle : "no document " + PomodoroTimer.displayTime + " " + FlowTimer.displayTime
    }
}
