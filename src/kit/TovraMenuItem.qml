// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Tovra

// A menu entry: optional symbol (iconName), text, and the shortcut it answers to
// shown on the right (shortcutText, for display only). `destructive` draws it red.
MenuItem {
    id: item

    property string iconName
    property string shortcutText
    property bool destructive: false

    readonly property color ink: destructive ? Qt.rgba(0.95, 0.42, 0.38, 1) : FirePalette.white(0.88)

    implicitHeight: 30
    leftPadding: 10
    rightPadding: 10

    contentItem: Item {
        implicitWidth: row.implicitWidth + shortcut.implicitWidth + 24
        implicitHeight: row.implicitHeight
        Row {
            id: row
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            // Entries without a symbol keep the slot, so every text lines up.
            Item {
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    anchors.centerIn: parent
                    name: item.iconName
                    size: 11
                    color: item.ink
                    opacity: item.enabled ? 0.8 : 0.3
                }
            }
            Text {
                text: item.text
                font.pixelSize: 13
                color: item.ink
                opacity: item.enabled ? 1 : 0.35
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            id: shortcut
            text: item.shortcutText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 12
            color: FirePalette.white(0.35)
            opacity: item.enabled ? 1 : 0.5
        }
    }

    background: Rectangle {
        implicitWidth: 200
        radius: 6
        color: item.highlighted ? (item.destructive ? Qt.rgba(0.85, 0.33, 0.28, 0.25) : FirePalette.withOpacity(FirePalette.amber, 0.28)) : "transparent"
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
