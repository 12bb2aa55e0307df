// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQml.Models
import Tovra

// One block in the column: its view by type, the padding around it, the hover
// buttons, the context menu, and for dividers, pictures and checklist cards the
// drag source and drop target. A focus scope, so that the list making it the
// current item hands the focus to the field inside rather than taking it.
FocusScope {
    id: wrapper

    required property int index
    required property string blockId
    required property int blockType
    required property bool hasImageData
    required property bool isFullWidth
    required property string bannerTitle
    required property var todos
    required property int imageRevision
    // One of a pair of blocks a merge kept side by side: ours, then theirs.
    required property int mergeMark

    property EditorController controller
    property ListView listView

    // An image whose bytes are a picture: only that switches to a banner and back, or
    // is drawn as one. Asked again when the bytes change or the editor learns more.
    readonly property bool showsPicture: blockType === BlockType.Image && hasImageData
                                         && imageRevision >= 0 && controller.pictures.revision >= 0
                                         && controller.canToggleFullWidth(blockId)
    readonly property bool fullWidthImage: showsPicture && isFullWidth
    readonly property bool draggable: BlockLook.isDraggable(blockType)
    readonly property bool hoverShown: controller.hoveredBlockID === blockId
    readonly property bool deletable: controller.canDelete(blockType, index, controller.blockCount,
                                                            EditorController.HoverButton)
    readonly property real sidePadding: fullWidthImage ? 0 : 24
    // The hover buttons' distance from the right edge of the block's content, and
    // the height of their middle; a card with its own controls there says where.
    // A picture has them inside its top-right corner, as a banner does: on its edge
    // they would sit under the title pill when the picture is the first block.
    readonly property real buttonsInset: showsPicture ? 16
        : body.item && body.item.hoverButtonsInset !== undefined ? body.item.hoverButtonsInset : 40
    readonly property real buttonsCenterY: showsPicture ? 12 + 14
        : body.item && body.item.hoverButtonsCenterY !== undefined ? body.item.hoverButtonsCenterY : 2 + 14
    // How far from its right edge the block's text stays, clear of the delete
    // button (with the button's spacing); 0 for a block that never shows it.
    readonly property real textClearance: deletable && listView ? buttonsInset + listView.deleteButtonWidth + 8 : 0

    // Their version of a block both sides changed says where it came from, above it.
    // It folds away rather than vanishing, so the text being typed glides up by it.
    property real captionHeight: mergeMark === MergeMarks.Theirs ? 20 : 0
    Behavior on captionHeight { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    width: listView ? listView.width : 0
    height: captionHeight + body.height + BlockLook.bottomPadding(blockType)
    opacity: controller.blockDrag.draggingBlockID === blockId ? 0.4 : 1
    // The list must not destroy the block holding the drag's press when the live
    // moves carry it out of view (past a tall picture, say): the press, and with
    // it the drop, would be lost.
    DelegateModel.inPersistedItems: dragArea.dragging

    // The caret goes into this block's field, if it has one (-1: at the end).
    function takeFocus(cursorPosition) {
        if (body.item && body.item.takeFocus)
            body.item.takeFocus(cursorPosition)
    }
    function takeTodoFocus(todoId, cursorPosition) {
        if (body.item && body.item.takeTodoFocus)
            body.item.takeTodoFocus(todoId, cursorPosition)
    }
    function takeFocusAt(sceneX, atLastLine) {
        if (body.item && body.item.takeFocusAt)
            body.item.takeFocusAt(sceneX, atLastLine)
    }
    function reveal(item, rect) {
        if (listView)
            listView.reveal(item, rect)
    }
    // A found stretch of the block's text (todoId: of that checklist item) brought
    // into view, or selected with the caret in it.
    function revealRange(todoId, start, length) {
        if (todoId === "" && body.item && body.item.revealRange)
            body.item.revealRange(start, length)
        else
            reveal(wrapper, Qt.rect(0, 0, wrapper.width, wrapper.height))
    }
    function selectRange(start, length) {
        if (body.item && body.item.selectRange)
            body.item.selectRange(start, length)
        else
            takeFocus(start)
    }
    // Up and Down at a field's edge continue in the neighbouring text block, at the
    // horizontal position the caret had when the vertical moves began.
    function moveCaretOut(step, sceneX) {
        const target = controller.neighbourTextBlock(blockId, step)
        if (target === "" || !listView)
            return false
        const item = listView.itemFor(target)
        if (item)
            listView.moveCaretVertically(item, sceneX, step < 0)
        return true
    }
    function caretMoved() {
        if (listView)
            listView.caretMoved()
    }

    // Pressing on a card's frame or a divider and moving drags the block. The
    // drag stays inside the window: the press is held here throughout, so no
    // background handler below (the window's own drag) can take it over.
    MouseArea {
        id: dragArea
        anchors.fill: parent
        enabled: wrapper.draggable && wrapper.listView !== null
        preventStealing: true
        property point pressedAt
        property bool dragging: false
        readonly property Item proxy: wrapper.listView ? wrapper.listView.dragProxy : null

        function follow(mouse) {
            const p = mapToItem(proxy.parent, mouse.x, mouse.y)
            proxy.x = p.x
            proxy.y = p.y
        }
        function finish(dropped) {
            if (!dragging)
                return
            dragging = false
            if (dropped)
                proxy.Drag.drop()
            else
                proxy.Drag.cancel()
            // Wherever it ended, the drag is over: the block returns to full opacity.
            wrapper.controller.blockDrag.end()
        }

        onPressed: (mouse) => pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: (mouse) => {
            if (!dragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= Qt.styleHints.startDragDistance) {
                dragging = true
                wrapper.controller.blockDrag.start(wrapper.blockId)
                follow(mouse)
                proxy.Drag.active = true
            }
            if (dragging)
                follow(mouse)
        }
        onReleased: finish(true)
        onCanceled: finish(false)
        Component.onDestruction: finish(false)
    }

    // The pair stays marked until the user edits either block: a thin amber bar at the
    // left of each.
    Rectangle {
        objectName: "mergeMarkBar"
        visible: wrapper.mergeMark !== MergeMarks.None
        x: Math.max(wrapper.sidePadding - 12, 4)
        y: body.y + 2
        width: 2
        height: Math.max(body.height - 4, 8)
        radius: 1
        color: FirePalette.amber
        opacity: wrapper.mergeMark === MergeMarks.Theirs ? 0.9 : 0.55
    }
    Text {
        objectName: "mergeMarkCaption"
        visible: wrapper.captionHeight > 0
        x: wrapper.sidePadding
        height: wrapper.captionHeight
        clip: true
        verticalAlignment: Text.AlignVCenter
        text: qsTr("From another device")
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.Medium
        color: FirePalette.amberSoft
        opacity: 0.85 * wrapper.captionHeight / 20
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: wrapper.mergeMark !== MergeMarks.Theirs
    }

    Loader {
        id: body
        x: wrapper.sidePadding
        y: wrapper.captionHeight
        width: wrapper.width - 2 * wrapper.sidePadding
        sourceComponent: ({
            text: textView,
            divider: dividerView,
            image: imageView,
            sticky: stickyView,
        })[BlockLook.viewKind(wrapper.blockType)]
    }

    Component {
        id: textView
        TextBlockView {
            block: wrapper
        }
    }
    Component {
        id: dividerView
        Item {
            implicitHeight: 33
            Accessible.role: Accessible.Separator
            Accessible.name: qsTr("Divider")
            Rectangle {
                y: 16
                width: parent.width
                height: 1
                color: FirePalette.white(0.06)
            }
        }
    }
    Component {
        id: imageView
        ImageBlockView {
            block: wrapper
        }
    }
    Component {
        id: stickyView
        StickyBlockView {
            block: wrapper
        }
    }

    HoverHandler {
        id: hover
        onHoveredChanged: hovered ? wrapper.controller.hoverEntered(wrapper.blockId)
                                  : wrapper.controller.hoverExited(wrapper.blockId)
    }

    Row {
        objectName: "hoverButtons"
        y: wrapper.buttonsCenterY - height / 2
        anchors.right: parent.right
        // Measured from the block's content, so the buttons clear a card's own
        // controls at its top-right corner.
        anchors.rightMargin: wrapper.sidePadding + wrapper.buttonsInset
        spacing: 8
        visible: wrapper.hoverShown
        z: 2

        Loader {
            active: wrapper.hoverShown && wrapper.showsPicture
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: BannerToggleButton {
                objectName: "bannerToggleButton"
                isBanner: wrapper.isFullWidth
                onClicked: wrapper.controller.toggleFullWidth(wrapper.blockId, EditorController.Smooth)
            }
        }
        Loader {
            active: wrapper.hoverShown && wrapper.deletable
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: BubblyDeleteButton {
                objectName: "deleteButton"
                onClicked: wrapper.controller.deleteBlock(wrapper.blockId, EditorController.Deleted)
            }
        }
    }

    // A press held past the long-press time is no tap, and would open nothing.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => menuLoader.popup(eventPoint.position, eventPoint.scenePosition)
        onLongPressed: menuLoader.popup(point.position, point.scenePosition)
    }
    // The Menu key and Shift+F10 in any field of the block open its menu at the caret.
    Keys.onPressed: (event) => {
        if (KeyPress.opensContextMenu(event)) {
            menuLoader.popupAtCaret()
            event.accepted = true
        }
    }
    // The block's context menu once it was first opened (tests reach it here).
    readonly property var contextMenu: menuLoader.item
    Loader {
        id: menuLoader
        active: false
        // The misspelled word the menu is open on: {start, length, word}, or empty.
        property var mark: ({})
        // Built on Controls, so it loads on the first secondary click, not with the block.
        function load() {
            setSource("qrc:/Tovra/BlockContextMenu.qml", {
                canToggleFullWidth: Qt.binding(() => wrapper.showsPicture),
                isFullWidth: Qt.binding(() => wrapper.isFullWidth),
                canDelete: Qt.binding(() => wrapper.controller.canDelete(wrapper.blockType, wrapper.index,
                                                                         wrapper.controller.blockCount,
                                                                         EditorController.ContextMenu)),
                misspelledWord: Qt.binding(() => menuLoader.mark.word !== undefined ? menuLoader.mark.word : ""),
                suggestions: Qt.binding(() => menuLoader.mark.word !== undefined
                                        ? SpellCheck.suggestions(menuLoader.mark.word) : [])
            })
            active = true
        }
        function popup(position, scenePosition) {
            show(position, body.item && body.item.markAt ? body.item.markAt(scenePosition.x, scenePosition.y) : ({}))
        }
        // Below the caret, with the suggestions for the marked word it is in.
        function popupAtCaret() {
            const focused = wrapper.Window.activeFocusItem
            const caret = focused && focused.cursorRectangle !== undefined ? focused.cursorRectangle : Qt.rect(0, 0, 0, 0)
            const at = focused ? focused.mapToItem(wrapper, caret.x, caret.y + caret.height) : Qt.point(0, 0)
            if (show(at, body.item && body.item.markAtCaret ? body.item.markAtCaret() : ({})))
                item.highlightFirstEntry()
        }
        function show(position, wordMark) {
            mark = wordMark
            if (!active)
                load()
            if (!item.hasEntries)
                return false
            item.popup(wrapper, position.x, position.y)
            return true
        }
    }
    Connections {
        target: menuLoader.item
        function onToggleFullWidth() { wrapper.controller.toggleFullWidth(wrapper.blockId, EditorController.None) }
        // The caret goes beside a block that goes, before the block's own view does.
        function onDeleteBlock() {
            wrapper.controller.deleteBlock(wrapper.blockId, EditorController.Smooth)
            wrapper.controller.caret.giveBack()
        }
        function onReplaceWord(replacement) {
            body.item.replaceText(menuLoader.mark.start, menuLoader.mark.length, replacement)
        }
        function onAddToDictionary() { SpellCheck.addToDictionary(menuLoader.item.misspelledWord) }
        function onIgnoreWord() { SpellCheck.ignore(menuLoader.item.misspelledWord) }
        // Whatever closed the menu (an entry, Escape, a click elsewhere), the keys
        // typed next go where the caret was.
        function onAboutToHide() { wrapper.controller.caret.giveBack() }
    }

    // Dividers, pictures and checklist cards take drops: of another such block
    // being dragged, or of plain text dragged in from outside.
    DropArea {
        anchors.fill: parent
        enabled: wrapper.draggable
        keys: ["text/plain"]
        onEntered: (drag) => {
            drag.accept(Qt.MoveAction)
            wrapper.controller.blockDrag.enter(wrapper.blockId)
        }
        onPositionChanged: (drag) => drag.accept(Qt.MoveAction)
        onDropped: (drop) => {
            wrapper.controller.blockDrag.drop()
            drop.accept(Qt.MoveAction)
        }
    }
}
