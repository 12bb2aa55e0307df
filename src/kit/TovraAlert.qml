// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovra

// An in-window modal alert: title, message and one button in the cancel role.
// It is open while `shown` is true; the button, Escape or Return dismiss it,
// and dismissing emits dismissed() so the owner clears what raised it.
// One that does not take the keys (`takesKeys` false) is a notice at the top of the
// window instead: it comes up while the user types, stays until its button is
// clicked, and leaves the keyboard and the rest of the window to the user.
Popup {
    id: alert

    property bool shown: false
    property string title
    property string message
    // A quieter line below the message (the about alert's version).
    property string detail
    property string buttonText: qsTr("OK")
    property bool takesKeys: true

    signal dismissed()

    parent: Overlay.overlay
    anchors.centerIn: takesKeys ? parent : undefined
    x: takesKeys ? 0 : Math.round((parent.width - width) / 2)
    y: takesKeys ? 0 : 52
    width: 320
    modal: takesKeys
    focus: takesKeys
    closePolicy: takesKeys ? Popup.CloseOnEscape : Popup.NoAutoClose
    padding: 22
    topPadding: 24

    // Counted while open, so that what is not drawn by Qt Quick (the window's
    // timer label) can darken with the rest of the window.
    property bool counted: false
    onAboutToShow: if (!counted && takesKeys) { counted = true; ++WindowState.openAlerts }
    Component.onDestruction: if (counted) --WindowState.openAlerts

    // An alert can come up while the user types (a save's outcome arrives on its
    // own time): dismissed, it gives the keys back to where they went before.
    property Item focusBefore: null

    onShownChanged: shown ? open() : close()
    Component.onCompleted: {
        aboutToShow.connect(() => focusBefore = parent ? parent.Window.activeFocusItem : null)
        if (shown)
            open()
    }
    onOpened: if (takesKeys) button.forceActiveFocus()
    onClosed: {
        if (counted) {
            counted = false
            --WindowState.openAlerts
        }
        if (focusBefore && takesKeys)
            focusBefore.forceActiveFocus()
        focusBefore = null
    }
    // Cleared as the alert starts to go, not after its fade.
    onAboutToHide: dismissed()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    background: Rectangle {
        color: Qt.rgba(0.14, 0.13, 0.12, 1)
        radius: 14
        border.width: 0.5
        border.color: FirePalette.white(0.1)
    }

    contentItem: ColumnLayout {
        spacing: 10

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "flame.fill"
            size: 22
            color: FirePalette.amber
        }
        Text {
            Layout.fillWidth: true
            text: alert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: FirePalette.white(0.92)
        }
        Text {
            Layout.fillWidth: true
            visible: text !== ""
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
            lineHeight: 1.15
            color: FirePalette.white(0.6)
        }
        Text {
            Layout.fillWidth: true
            visible: text !== ""
            text: alert.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 11
            color: FirePalette.white(0.4)
        }
        Button {
            id: button
            objectName: "alertButton"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: alert.buttonText
            focusPolicy: alert.takesKeys ? Qt.StrongFocus : Qt.NoFocus
            // The one button is both the cancel and the default button.
            Keys.onReturnPressed: alert.close()
            Keys.onEnterPressed: alert.close()
            onClicked: alert.close()

            contentItem: Text {
                text: button.text
                font.pixelSize: 13
                font.weight: Font.Medium
                color: FirePalette.white(0.92)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitHeight: 30
                radius: height / 2
                color: button.down ? FirePalette.ember : button.hovered ? Qt.lighter(FirePalette.amber, 1.08) : FirePalette.amber
                border.width: button.visualFocus ? 1 : 0
                border.color: FirePalette.white(0.6)
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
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
