// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A round control of the focus timer: a 36-point circle with a faint fill and
// outline around a small icon. A new icon replaces the old one with a short
// scale-and-fade.
Item {
    id: button

    property string iconName
    signal clicked()

    implicitWidth: 36
    implicitHeight: 36

    Accessible.role: Accessible.Button
    Accessible.onPressAction: button.clicked()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.clicked)
    KeyFocusFrame { radius: height / 2 }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: FirePalette.white(0.06)
        border.width: 0.5
        border.color: FirePalette.white(0.08)
        antialiasing: true
    }

    Icon {
        id: glyph
        anchors.centerIn: parent
        name: button.iconName
        size: 12
        font.weight: Font.Medium
        color: FirePalette.white(0.85)
    }

    onIconNameChanged: replace.restart()
    ParallelAnimation {
        id: replace
        NumberAnimation { target: glyph; property: "scale"; from: 0.5; to: 1; duration: 220; easing.type: Easing.OutBack }
        NumberAnimation { target: glyph; property: "opacity"; from: 0; to: 1; duration: 160; easing.type: Easing.OutQuad }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
