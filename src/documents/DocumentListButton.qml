// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The top bar's button beside the menu: shows or hides the document list.
Item {
    id: button
    width: 22
    height: 22

    property bool listShown: false
    signal toggled()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: FirePalette.white(mouse.pressed || button.listShown ? 0.14 : mouse.containsMouse ? 0.09 : 0)
        Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
    }
    Icon {
        anchors.centerIn: parent
        name: "sidebar.left"
        size: 13
        color: button.listShown ? FirePalette.amber
                                : FirePalette.white(mouse.containsMouse ? 0.8 : 0.4)
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.toggled()
    }
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Documents")
    Accessible.checkable: true
    Accessible.checked: listShown
    Accessible.onPressAction: toggled()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.toggled)
    KeyFocusFrame { radius: height / 2 }
}
