// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A short notice that another machine's changes came in. Where both sides changed
// the same block it says in which document both versions now stand, and "Show"
// opens the first such pair. It goes by itself (later when it names such a pair,
// never while the pointer rests on it), or at a click.
Item {
    id: notice

    // "Show": open that document and bring that block into view.
    signal showConflict(string documentId, string blockId)

    readonly property bool shown: AppNotices.mergeNoticeShown
    readonly property bool hasConflicts: AppNotices.mergeConflictText !== ""
    // The texts stay while the notice fades out after it was cleared.
    property string headline: ""
    property string detail: ""

    function takeTexts() {
        if (!AppNotices.mergeNoticeShown)
            return
        headline = AppNotices.mergeNoticeText
        detail = AppNotices.mergeConflictText
        hideTimer.restart()
    }
    Component.onCompleted: takeTexts()
    Connections {
        target: AppNotices
        function onMergeNoticeChanged() { notice.takeTexts() }
    }

    // From the texts' own widths, so the sizes never wait on each other.
    readonly property real naturalWidth: 14 + 8 + label.implicitWidth
        + (detail !== "" ? 8 + detailLabel.implicitWidth + 8 + showButton.implicitWidth : 0)
    implicitWidth: Math.min(naturalWidth + 32, Window.width - 48)
    implicitHeight: 36
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    Timer {
        id: hideTimer
        interval: notice.hasConflicts ? 12000 : 4000
        running: notice.shown && !hover.hovered
        onTriggered: AppNotices.clearMergeNotice()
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
    TapHandler {
        onTapped: AppNotices.clearMergeNotice()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.triangle.2.circlepath"
            size: 14
            color: FirePalette.amber
        }
        Text {
            id: label
            objectName: "mergeNoticeText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, notice.width - 32 - 22)
            text: notice.headline
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.Medium
            color: FirePalette.white(0.88)
        }
        Text {
            id: detailLabel
            objectName: "mergeConflictText"
            visible: notice.detail !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth,
                                        notice.width - 32 - 22 - label.width - 8 - showButton.implicitWidth - 8))
            text: notice.detail
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pixelSize: 13
            color: FirePalette.white(0.6)
        }
        Text {
            id: showButton
            objectName: "mergeShowButton"
            visible: notice.detail !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Show")
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: showTap.pressed ? FirePalette.amberSoft : FirePalette.amber
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: showTap.show()
            TapHandler {
                id: showTap
                function show() {
                    notice.showConflict(AppNotices.mergeConflictDocumentID, AppNotices.mergeConflictBlockID)
                    AppNotices.clearMergeNotice()
                }
                onTapped: show()
            }
        }
    }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: notice.detail !== "" ? notice.headline + ". " + notice.detail : notice.headline
    Accessible.ignored: !visible
}
