// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// "Start Writing" on a faint glass capsule that brightens under the pointer and
// when pressed.
Item {
    id: button

    signal clicked()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.clicked)
    KeyFocusFrame { radius: height / 2 }

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 16

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: button.clicked()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FirePalette.white(mouse.pressed ? 0.12 : mouse.containsMouse ? 0.09 : 0.06)
        border.width: 0.5
        border.color: FirePalette.white(mouse.containsMouse ? 0.14 : 0.08)
        Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            name: "flame"
            size: 12
            color: label.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            text: qsTr("Start Writing")
            font.pixelSize: 12
            font.weight: Font.Medium
            color: FirePalette.white(0.55)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
