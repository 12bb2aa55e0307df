// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// Seven chips, each appending one kind of block to the end of the document.
Row {
    id: blockBar

    required property EditorController controller

    spacing: 6

    Repeater {
        model: [
            { icon: "textformat.size.larger", tip: qsTr("Heading"), type: BlockType.TextLarge, name: "textLarge" },
            { icon: "text.alignleft", tip: qsTr("Body"), type: BlockType.TextSmall, name: "textSmall" },
            { icon: "text.quote", tip: qsTr("Quote"), type: BlockType.Quote, name: "quote" },
            { icon: "chevron.left.forwardslash.chevron.right", tip: qsTr("Code"), type: BlockType.Code, name: "code" },
            { icon: "minus", tip: qsTr("Divider"), type: BlockType.Divider, name: "divider" },
            { icon: "photo", tip: qsTr("Image"), type: BlockType.Image, name: "image" },
            { icon: "checklist", tip: qsTr("Checklist"), type: BlockType.Sticky, name: "sticky" },
        ]
        IconChipButton {
            required property var modelData
            objectName: "blockBar_" + modelData.name
            icon: modelData.icon
            tip: modelData.tip
            action: () => blockBar.controller.addBlock(modelData.type)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
