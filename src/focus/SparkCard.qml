// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovra

// One recent spark: its text in up to two lines beside a small sparkle, the
// card lit in amber when it is the one just captured. A secondary click offers
// "Copy" and "Delete".
Rectangle {
    id: card

    required property string documentId
    required property string text
    required property bool isNew

    signal copyRequested(string documentId)
    signal deleteRequested(string documentId)

    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: FirePalette.white(isNew ? 0.05 : 0.025)
    border.width: 0.5
    border.color: isNew ? FirePalette.withOpacity(FirePalette.amber, 0.3) : FirePalette.white(0.05)
    antialiasing: true

    // The card has no click action; the keyboard reaches its menu with the Menu
    // key or Shift+F10, as a secondary click does.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: text
    Keys.onPressed: (event) => {
        const menuKey = event.key === Qt.Key_Menu
            || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)
        if (!menuKey)
            return
        event.accepted = true
        menu.popup(card, 0, card.height)
        menu.currentIndex = 0
    }
    KeyFocusFrame { radius: card.radius + 3 }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        Icon {
            name: "sparkles"
            size: 8
            color: FirePalette.withOpacity(FirePalette.amber, card.isNew ? 0.85 : 0.4)
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 3
        }
        Text {
            objectName: "sparkText"
            readonly property bool isEmpty: card.text.length === 0
            text: isEmpty ? "—" : card.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: FirePalette.white(isEmpty ? 0.25 : 0.78)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
    }

    // A press held past the long-press time is no tap, and would open nothing.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => menu.popup(eventPoint.position.x, eventPoint.position.y)
        onLongPressed: menu.popup(point.position.x, point.position.y)
    }

    SparkContextMenu {
        id: menu
        onCopyTriggered: card.copyRequested(card.documentId)
        onDeleteTriggered: card.deleteRequested(card.documentId)
    }
}
