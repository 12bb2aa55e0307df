import QtQuick
import QtQuick.Layouts
import Tovra

// Below the writing area: the block bar on the left, the tasks-panel toggle and
// the flow button on the right.
Rectangle {
    id: bar

    required property EditorController controller

    color: FirePalette.editorSurface
    implicitHeight: row.implicitHeight + 28

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 8

        BlockBar {
            controller: bar.controller
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            Layout.fillWidth: true
        }
        TasksPanelToggleButton {
            visible: AppState.canShowTasksPanel
            Layout.alignment: Qt.AlignVCenter
        }
        FlameNavButton {
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
