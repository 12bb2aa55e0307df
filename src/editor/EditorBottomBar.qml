// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// Below the writing area: the block bar on the left, the tasks-panel toggle and
// the flow button on the right.
Rectangle {
    id: bar

    required property EditorController controller

    color: FirePalette.editorSurface
    implicitHeight: Math.max(blockBar.implicitHeight, trailing.implicitHeight) + 28

    BlockBar {
        id: blockBar
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        controller: bar.controller
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        TasksPanelToggleButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: TasksPanelShown.canShowTasksPanel
        }
        FlameNavButton {
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
