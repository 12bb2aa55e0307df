// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// Close, minimise and maximise for the frameless main window: three quiet dots
// that show their symbols while the pointer is over the group.
Row {
    id: controls

    readonly property var window: Window.window
    readonly property bool maximized: window && window.visibility === Window.Maximized
    spacing: 8

    HoverHandler { id: groupHover }

    component Dot: Item {
        id: dot
        property string icon
        property color tint: FirePalette.white(0.3)
        signal activated()
        width: 12
        height: 12
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.focusable: true
        Accessible.onPressAction: dot.activated()
        Keys.onPressed: (event) => KeyPress.handle(event, dot.activated)
        KeyFocusFrame { radius: height / 2 }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: hover.hovered ? dot.tint : FirePalette.white(groupHover.hovered ? 0.22 : 0.14)
            Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
        }
        Icon {
            anchors.centerIn: parent
            name: dot.icon
            size: 7
            color: FirePalette.white(0.85)
            opacity: groupHover.hovered ? 1 : 0
            Behavior on opacity { TovraSpring { spring: TovraAnimation.micro } }
        }
        // Handlers, not a MouseArea: they leave the group's hover intact.
        HoverHandler {
            id: hover
            margin: 3
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            margin: 3
            onTapped: dot.activated()
        }
    }

    Dot {
        icon: "xmark"
        tint: Qt.rgba(0.85, 0.33, 0.28, 1)
        Accessible.name: qsTr("Close")
        onActivated: controls.window.close()
    }
    Dot {
        icon: "minus"
        tint: FirePalette.amber
        Accessible.name: qsTr("Minimise")
        onActivated: controls.window.showMinimized()
    }
    Dot {
        icon: controls.maximized ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right"
        tint: FirePalette.amberSoft
        Accessible.name: controls.maximized ? qsTr("Restore") : qsTr("Maximise")
        onActivated: WindowState.toggleMaximized(controls.window)
    }
}
