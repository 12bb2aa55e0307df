// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A short line at the foot of the window after an undo or redo changed a document
// that is not open ("Undid a change in “Groceries”"), so no change the user cannot
// see happens silently. It never takes the pointer and fades after a moment.
Item {
    id: notice

    property string text
    property bool shown: false
    readonly property int showMs: 2600

    property bool redone: false

    function show(line, isRedo) {
        text = line
        redone = isRedo
        shown = true
        hideTimer.restart()
    }

    implicitWidth: Math.min(icon.implicitWidth + 8 + label.implicitWidth + 28, 440)
    implicitHeight: 32
    enabled: false
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { TovraSpring { spring: TovraAnimation.smooth } }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
    Accessible.ignored: !visible

    SoftShadow {
        anchors.fill: parent
        color: "black"
        strength: 0.3
        blur: 10
        offsetY: 3
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        // The title pill's tint, opaque: the line sits over the writing.
        color: Qt.tint(FirePalette.editorSurface, FirePalette.white(0.12))
        border.color: FirePalette.white(0.06)
    }
    Row {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Icon {
            id: icon
            name: notice.redone ? "arrow.uturn.forward" : "arrow.uturn.backward"
            size: 12
            color: FirePalette.amber
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "undoNoticeText"
            width: Math.min(implicitWidth, notice.width - 28 - icon.width - 8)
            text: notice.text
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: Font.Medium
            color: FirePalette.white(0.85)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Timer {
        id: hideTimer
        interval: notice.showMs
        onTriggered: notice.shown = false
    }
}
