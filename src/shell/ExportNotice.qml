// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A short notice that an export is written, and where: a capsule above the bottom
// bar that goes by itself after a few seconds, or at a click.
Item {
    id: notice

    readonly property bool shown: AppActions.exportNotice !== ""
    // The text stays while the notice fades out after it was cleared.
    property string shownText: AppActions.exportNotice

    implicitWidth: Math.min(14 + 8 + label.implicitWidth + 32, Window.width - 48)
    implicitHeight: 36
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    Connections {
        target: AppActions
        function onExportNoticeChanged() {
            if (AppActions.exportNotice !== "")
                notice.shownText = AppActions.exportNotice
        }
    }
    // Restarts for each new notice: the text is cleared before it is set again.
    Timer {
        running: notice.shown
        interval: 6000
        onTriggered: AppActions.clearExportNotice()
    }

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
        color: Qt.rgba(0.14, 0.13, 0.12, 1)
        border.width: 0.5
        border.color: FirePalette.white(0.1)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"
            size: 14
            color: FirePalette.amber
        }
        Text {
            id: label
            objectName: "exportNoticeText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, notice.width - 32 - 22)
            text: notice.shownText
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.Medium
            color: FirePalette.white(0.88)
        }
    }
    TapHandler {
        onTapped: AppActions.clearExportNotice()
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: notice.shownText
}
