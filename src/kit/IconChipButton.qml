// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A small capsule showing an icon that grows sideways on hover to reveal its tip.
//     IconChipButton { icon: "textformat"; tip: "Heading"; action: () => editor.addHeading() }
// or handle onClicked. A click (press and release inside) calls `action` (if
// set) and then emits clicked(). While held the chip shrinks to 0.94 and stays
// shrunk if the pointer is dragged off; releasing outside does nothing.
Item {
    id: chip

    // Symbol name shown in the chip ("sidebar.right", ...).
    property string icon
    // Label revealed while hovered, shown exactly as given.
    property string tip
    // Run on click, without arguments.
    property var action: null

    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed

    signal clicked()

    // 0 at rest, 1 hovered: drives width, padding, brightness and the label.
    property real hoverProgress: hovered ? 1 : 0
    Behavior on hoverProgress { TovraSpring { response: 0.32; damping: 1.0 } }
    property real pressProgress: pressed ? 1 : 0
    Behavior on pressProgress { TovraSpring { response: 0.18; damping: 0.55 } }

    readonly property real restWidth: 32
    readonly property real hoverWidth: 12 + glyph.implicitWidth + 6 + label.implicitWidth + 12

    implicitWidth: restWidth + (hoverWidth - restWidth) * hoverProgress
    implicitHeight: 28
    scale: 1 - 0.06 * pressProgress

    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.onPressAction: chip.activate()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, chip.activate)
    KeyFocusFrame { radius: height / 2 }

    function activate() {
        if (typeof chip.action === "function")
            chip.action()
        chip.clicked()
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FirePalette.white(0.06 + 0.08 * chip.hoverProgress)
        border.width: 0.5
        border.color: FirePalette.white(0.08 + 0.10 * chip.hoverProgress)
    }

    Item {
        anchors.fill: parent
        clip: true

        Row {
            // Centred on the icon at rest, left-padded by 12 when open.
            x: (chip.restWidth - glyph.implicitWidth) / 2 * (1 - chip.hoverProgress) + 12 * chip.hoverProgress
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Icon {
                id: glyph
                name: chip.icon
                size: 11
                font.weight: Font.Medium
                color: FirePalette.white(0.55 + 0.40 * chip.hoverProgress)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                objectName: "tip"
                text: chip.tip
                visible: chip.hoverProgress > 0.001
                opacity: Math.min(1, chip.hoverProgress)
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: FirePalette.white(0.92)
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        onClicked: chip.activate()
    }
}
