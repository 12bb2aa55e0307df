// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// An image block: the picture at text width, the "Add image" placeholder, or the
// 280-point banner with its title. Bytes that are no picture show the placeholder,
// full width or not, so the block stays there to reach, delete or import into.
Item {
    id: view

    property Item block
    readonly property EditorController controller: block.controller
    readonly property string layout: BlockLook.imageLayout(block.isFullWidth, block.hasImageData, picture.hasPicture)

    implicitHeight: layout === "banner" ? 280
                  : layout === "inline" ? picture.height + 16
                  : 108

    function takeFocus(cursorPosition) {
        if (titleLoader.item)
            titleLoader.item.takeFocus(cursorPosition)
    }

    function markAt(sceneX, sceneY) { return titleLoader.item ? titleLoader.item.markAt(sceneX, sceneY) : ({}) }
    function markAtCaret() { return titleLoader.item ? titleLoader.item.markAtCaret() : ({}) }
    function selectRange(start, length) {
        if (titleLoader.item)
            titleLoader.item.selectRange(start, length)
    }
    function replaceText(start, length, replacement) {
        if (titleLoader.item)
            titleLoader.item.replaceText(start, length, replacement)
    }

    BlockPicture {
        id: picture
        objectName: "blockPicture"
        // A stored picture carries no alt text of its own.
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Picture")
        editor: view.controller
        blockId: view.block.blockId
        revision: view.block.imageRevision
        visible: view.layout === "inline" || view.layout === "banner"
        crop: view.layout === "banner"
        radius: view.layout === "banner" ? 0 : 8
        y: view.layout === "banner" ? 0 : 8
        width: view.width
        height: view.layout === "banner" ? 280 : (aspectRatio > 0 ? width / aspectRatio : 0)
    }

    // Darkens the lower half of a banner so its title reads.
    Rectangle {
        visible: view.layout === "banner"
        y: 140
        width: view.width
        height: 140
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
        }
    }

    Loader {
        id: titleLoader
        active: view.layout === "banner"
        x: 24
        width: view.width - 48
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        sourceComponent: BannerTitleField {
            controller: view.controller
            blockId: view.block.blockId
            title: view.block.bannerTitle
            finder: view.block.listView ? view.block.listView.finder : null
        }
        // A banner made a moment ago gets the caret once its field exists.
        onLoaded: if (view.controller.focusedBlockID === view.block.blockId) item.takeFocus(-1)
    }

    ImagePlaceholder {
        visible: view.layout === "placeholder"
        y: 4
        width: view.width
        height: 100
        onClicked: view.controller.pictureImport.request(view.block.blockId)
    }
}
