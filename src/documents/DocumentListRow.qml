// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// One row of the document list: a section header, or a document with its title,
// word count and relative date. The open document is marked in amber.
Item {
    id: row

    required property int index
    required property string documentId
    required property bool isHeader
    required property string title
    required property string detail
    required property bool isOpen
    required property bool isPinned
    required property bool isArchived
    required property bool isSpark
    required property bool expanded
    required property bool isFoldable

    // The list's keyboard is on this row.
    property bool keyFocused: false

    signal activated(int index)
    signal contextMenuRequested(int index, real x, real y)

    readonly property bool foldable: isFoldable

    width: ListView.view ? ListView.view.width : 260
    height: isHeader ? 30 : 46

    Accessible.role: isHeader ? (foldable ? Accessible.Button : Accessible.Heading) : Accessible.ListItem
    Accessible.name: isHeader ? (foldable ? (expanded ? qsTr("%1, expanded") : qsTr("%1, collapsed")).arg(title) : title)
                              : title + ", " + detail + (isOpen ? qsTr(", open") : "")
                                + (isPinned ? qsTr(", pinned") : "")
    Accessible.selected: isOpen
    Accessible.onPressAction: activated(index)

    Rectangle {
        id: fill
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        radius: 8
        visible: !row.isHeader || row.foldable
        color: row.isOpen ? FirePalette.withOpacity(FirePalette.amber, mouse.containsMouse ? 0.2 : 0.14)
                          : FirePalette.white(mouse.pressed ? 0.1 : mouse.containsMouse ? 0.06 : 0)
        Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }

        // The mark of the open document.
        Rectangle {
            visible: row.isOpen
            width: 3
            radius: 1.5
            height: parent.height - 18
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            color: FirePalette.amber
        }
        // The keyboard's place in the list.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -1
            radius: parent.radius + 1
            color: "transparent"
            border.width: 1.5
            border.color: FirePalette.withOpacity(FirePalette.amber, 0.85)
            antialiasing: true
            visible: row.keyFocused
        }
    }

    // A header.
    Row {
        visible: row.isHeader
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 7
        spacing: 6
        Text {
            text: row.title.toUpperCase()
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 1.0
            color: FirePalette.white(0.38)
        }
        Text {
            visible: row.foldable
            text: row.detail
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: FirePalette.white(0.3)
        }
        Icon {
            visible: row.foldable
            anchors.verticalCenter: parent.verticalCenter
            name: row.expanded ? "chevron.down" : "chevron.right"
            size: 12
            color: FirePalette.white(0.4)
        }
    }

    // A document.
    Item {
        visible: !row.isHeader
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 16

        Icon {
            id: kind
            anchors.verticalCenter: parent.verticalCenter
            name: row.isSpark ? "sparkles" : "doc.text"
            size: 14
            color: row.isOpen ? FirePalette.amber : FirePalette.white(row.isArchived ? 0.25 : 0.4)
        }
        Column {
            anchors.left: kind.right
            anchors.leftMargin: 10
            anchors.right: pin.visible ? pin.left : parent.right
            anchors.rightMargin: pin.visible ? 6 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "rowTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                font.weight: row.isOpen ? Font.DemiBold : Font.Medium
                color: FirePalette.white(row.isArchived ? 0.5 : 0.88)
            }
            Text {
                objectName: "rowDetail"
                width: parent.width
                text: row.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                color: FirePalette.white(0.38)
            }
        }
        Icon {
            id: pin
            visible: row.isPinned && !row.isArchived
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "pin"
            size: 12
            color: FirePalette.withOpacity(FirePalette.amber, 0.8)
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !row.isHeader || row.foldable
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onClicked: (mouseEvent) => {
            if (mouseEvent.button === Qt.RightButton) {
                if (!row.isHeader)
                    row.contextMenuRequested(row.index, mouseEvent.x, mouseEvent.y)
            } else {
                row.activated(row.index)
            }
        }
    }
}
