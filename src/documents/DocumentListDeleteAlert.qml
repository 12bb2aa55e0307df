// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovra

// Asks before a document is deleted, naming it. Cancel is the default: Return,
// Escape and a click outside keep the document; only "Delete" deletes it.
Popup {
    id: alert

    property string documentId
    property string documentTitle

    signal deleteConfirmed(string documentId)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 320
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 22
    topPadding: 24

    // Shown to the window's timer label, which Qt Quick does not draw.
    onAboutToShow: ++WindowState.openAlerts
    onAboutToHide: --WindowState.openAlerts

    function ask(id, title) {
        documentId = id
        documentTitle = title
        open()
    }

    onOpened: cancelButton.forceActiveFocus()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    background: Rectangle {
        color: Qt.rgba(0.14, 0.13, 0.12, 1)
        radius: 14
        border.width: 0.5
        border.color: FirePalette.white(0.1)
    }

    component AlertButton: Button {
        id: button
        property bool primary: false
        property bool destructive: false
        Layout.fillWidth: true
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.name: text
        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: button.destructive ? Qt.rgba(0.95, 0.42, 0.38, 1) : FirePalette.white(0.92)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitHeight: 30
            radius: height / 2
            color: button.primary
                   ? (button.down ? FirePalette.ember : button.hovered ? Qt.lighter(FirePalette.amber, 1.08) : FirePalette.amber)
                   : FirePalette.white(button.down ? 0.16 : button.hovered ? 0.11 : 0.07)
            border.width: button.visualFocus ? 1.5 : 0
            border.color: button.primary ? FirePalette.white(0.7) : FirePalette.withOpacity(FirePalette.amber, 0.85)
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    contentItem: ColumnLayout {
        spacing: 10

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "trash"
            size: 22
            color: FirePalette.amber
        }
        Text {
            objectName: "deleteAlertTitle"
            Layout.fillWidth: true
            text: qsTr("Delete \u201C%1\u201D?").arg(alert.documentTitle)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FirePalette.white(0.92)
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Its blocks and pictures go with it. Ctrl+Z brings it back.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
            lineHeight: 1.15
            color: FirePalette.white(0.6)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 10
            AlertButton {
                id: deleteButton
                objectName: "deleteConfirm"
                text: qsTr("Delete")
                destructive: true
                KeyNavigation.right: cancelButton
                onClicked: {
                    const id = alert.documentId
                    alert.close()
                    alert.deleteConfirmed(id)
                }
            }
            AlertButton {
                id: cancelButton
                objectName: "deleteCancel"
                text: qsTr("Cancel")
                primary: true
                KeyNavigation.left: deleteButton
                onClicked: alert.close()
            }
        }
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 140; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 180; easing.type: Easing.OutCubic }
        }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120; easing.type: Easing.OutCubic }
    }
}
