// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The dashed "Add image" button of an image block without a picture.
Item {
    id: placeholder

    signal clicked()

    Canvas {
        id: frame
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = Qt.rgba(1, 1, 1, 0.025)
            ctx.beginPath()
            ctx.roundedRect(0.5, 0.5, width - 1, height - 1, 8, 8)
            ctx.fill()
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.05)
            ctx.lineWidth = 1
            ctx.setLineDash([6, 4])
            ctx.stroke()
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        Icon {
            name: "photo"
            size: 14
            color: FirePalette.white(0.25)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            Accessible.ignored: true
            text: qsTr("Add image")
            font.pixelSize: 13
            color: FirePalette.white(0.25)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        objectName: "addImageButton"
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Add image")
        Accessible.onPressAction: placeholder.clicked()
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: placeholder.clicked()
    }
}
