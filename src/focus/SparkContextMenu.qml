// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import Tovra

// The context menu of a spark card, in the panel's dark look.
Menu {
    id: menu

    signal copyTriggered()
    signal deleteTriggered()

    padding: 4
    implicitWidth: 150

    background: Rectangle {
        radius: 8
        color: FirePalette.editorSurface
        border.width: 0.5
        border.color: FirePalette.white(0.12)
    }

    component Entry: MenuItem {
        id: entry
        property string iconName
        property color tint: FirePalette.white(0.88)
        implicitHeight: 28
        leftPadding: 8
        rightPadding: 8
        contentItem: Row {
            spacing: 8
            Icon {
                name: entry.iconName
                size: 11
                color: entry.tint
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: entry.text
                font.pixelSize: 12
                color: entry.tint
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        background: Rectangle {
            radius: 5
            color: entry.highlighted ? FirePalette.white(0.08) : "transparent"
        }
    }

    Entry {
        objectName: "copyEntry"
        text: qsTr("Copy")
        iconName: "doc.on.doc"
        onTriggered: menu.copyTriggered()
    }
    Entry {
        objectName: "deleteEntry"
        text: qsTr("Delete")
        iconName: "trash"
        // Destructive: drawn in red, as such entries are.
        tint: Qt.rgba(1.0, 0.45, 0.40, 1)
        onTriggered: menu.deleteTriggered()
    }
}
