// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The scrolling column of blocks. Delegates are made as they come into view;
// the block holding the caret is kept as the current item so its field lives on
// while scrolled away. Focus requests, scrolling to a new block and keeping the
// caret in view are handled here, where the geometry is; the rules they follow
// are BlockListScroll's.
ListView {
    id: list

    required property EditorController controller
    // Find in the document, whose matches the blocks mark; null while there is none.
    property FindInDocument finder: null

    model: controller.blocks
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Pointer drags select text and move cards; the wheel scrolls.
    interactive: false
    // Blocks just out of view are made ahead of the scroll, but only once the
    // editor's first frame is on screen: until then they would only delay it,
    // and the key the user types first with it.
    cacheBuffer: 0
    Connections {
        id: firstFrame
        target: list.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            list.cacheBuffer = 600
        }
    }
    highlightFollowsCurrentItem: false
    keyNavigationEnabled: false
    currentIndex: -1

    header: Item {
        width: list.width
        height: list.controller.firstBlockIsBanner ? 0 : 56
    }
    footer: Item {
        width: list.width
        height: 24
    }

    delegate: BlockWrapper {
        controller: list.controller
        listView: list
    }

    // The delete button at its widest, which a block's text keeps clear of.
    readonly property real deleteButtonWidth: deleteButtonMeasure.widestWidth
    BubblyDeleteButton {
        id: deleteButtonMeasure
        visible: false
        Accessible.ignored: true
    }

    readonly property var addSpring: ({ response: 0.42, damping: 0.82 })
    readonly property var deleteSpring: ({ response: 0.32, damping: 0.82 })
    readonly property var dragSpring: ({ response: 0.35, damping: 0.85 })
    readonly property int animation: controller.changeAnimation

    add: Transition {
        enabled: list.animation !== EditorController.None && list.animation !== EditorController.Dragged
        TovraSpring {
            property: "opacity"
            from: 0
            to: 1
            spring: list.animation === EditorController.Added ? list.addSpring : TovraAnimation.smooth
        }
    }
    remove: Transition {
        enabled: list.animation !== EditorController.None && list.animation !== EditorController.Dragged
        TovraSpring {
            property: "opacity"
            to: 0
            spring: list.animation === EditorController.Deleted ? list.deleteSpring : TovraAnimation.smooth
        }
    }
    displaced: Transition {
        enabled: list.animation !== EditorController.None
        TovraSpring {
            property: "y"
            spring: list.animation === EditorController.Dragged ? list.dragSpring : TovraAnimation.smooth
        }
    }
    move: Transition {
        enabled: list.animation !== EditorController.None
        TovraSpring {
            property: "y"
            spring: list.animation === EditorController.Dragged ? list.dragSpring : TovraAnimation.smooth
        }
    }

    // What a dragged block's pointer drags over the other blocks' drop areas.
    readonly property Item dragProxy: Item {
        parent: list
        width: 1
        height: 1
        Drag.dragType: Drag.Internal
        Drag.keys: ["text/plain"]
        Drag.supportedActions: Qt.MoveAction
        Drag.proposedAction: Qt.MoveAction
    }

    // Where dropped picture files would go: a line in the gap between two blocks.
    Rectangle {
        objectName: "fileDropIndicator"
        parent: list.contentItem
        readonly property int row: list.controller.pictureDrop.row
        visible: row >= 0
        z: 3
        x: 24
        width: list.width - 48
        height: 3
        radius: 1.5
        color: FirePalette.amber
        y: edgeY(row) - height / 2
        // The top of the block after the gap, or the bottom of the one before it
        // (the last block, or a block after the gap not made yet).
        function edgeY(row) {
            if (row < 0 || list.count === 0)
                return 0
            const after = row < list.count ? list.itemAtIndex(row) : null
            if (after)
                return after.y
            const before = row > 0 ? list.itemAtIndex(row - 1) : null
            return before ? before.y + before.height : 0
        }
    }

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 64
            list.scrollTo(list.contentY - step, false)
        }
    }

    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: TovraAnimation.durationMs(0.35, 0.82)
        easing.type: Easing.BezierSpline
        easing.bezierCurve: TovraAnimation.bezierCurve(0.35, 0.82)
    }

    // Its scrolling rules, which the fields of long texts read too.
    readonly property BlockListScroll scrolling: BlockListScroll {}

    function scrollTo(y, animated) {
        const target = list.scrolling.clamped(y, list.originY, list.contentHeight, list.height)
        scrollAnimation.stop()
        if (animated) {
            scrollAnimation.from = list.contentY
            scrollAnimation.to = target
            scrollAnimation.start()
        } else {
            list.contentY = target
        }
    }

    // The delegate of a block, made now if need be (and brought into view).
    function itemFor(blockId) {
        const row = controller.blocks.rowOfId(blockId)
        if (row < 0)
            return null
        list.forceLayout()
        let item = list.itemAtIndex(row)
        if (!item) {
            list.positionViewAtIndex(row, ListView.Contain)
            item = list.itemAtIndex(row)
        }
        return item
    }

    // Up and Down from block to block keep the caret's column (BlockListScroll).
    function moveCaretVertically(item, sceneX, atLastLine) {
        item.takeFocusAt(list.scrolling.verticalMoveStarts(sceneX), atLastLine)
        list.scrolling.verticalMoveEnds()
    }
    function caretMoved() {
        list.scrolling.caretMoved()
    }

    // Keeps a rectangle of an item (the caret, say) inside the visible area.
    function reveal(item, rect) {
        if (scrollAnimation.running)
            return
        const top = item.mapToItem(list.contentItem, rect.x, rect.y).y
        const y = list.scrolling.revealing(top, top + rect.height, list.contentY, list.height)
        if (y !== list.contentY)
            scrollTo(y, false)
    }

    Connections {
        target: list.controller.blocks
        function onRowsAboutToBeInserted(parent, first, last) {
            list.scrolling.rowsAboutToBeInserted(list.atYBeginning)
        }
        function onRowsInserted(parent, first, last) {
            if (list.scrolling.keepsBeginning(first))
                Qt.callLater(list.positionViewAtBeginning)
        }
    }

    // While another machine's version of the document comes in, the block the user
    // looks at (the caret's, else the one at the top of the view) keeps its place on
    // screen, whatever grew, shrank, came or went above it, until the next frame
    // shows the new text laid out.
    property Item heldItem: null
    property real heldAt: 0
    property bool holdsUntilFrame: false
    function holdView() {
        const focusedRow = controller.blocks.rowOfId(controller.focusedBlockID)
        let item = focusedRow >= 0 ? list.itemAtIndex(focusedRow) : null
        if (!item || item.y + item.height <= contentY || item.y >= contentY + height)
            item = list.itemAt(width / 2, contentY + 1)
        heldItem = item
        heldAt = item ? item.y - contentY : 0
    }
    function keepHeldView() {
        if (heldItem && heldItem.y - contentY !== heldAt)
            contentY = scrolling.clamped(heldItem.y - heldAt, originY, contentHeight, height)
    }
    Connections {
        target: list.heldItem
        function onYChanged() { list.keepHeldView() }
    }
    Connections {
        target: list.Window.window
        enabled: list.holdsUntilFrame
        function onFrameSwapped() {
            list.holdsUntilFrame = false
            list.heldItem = null
        }
    }

    Connections {
        target: list.controller
        function onMergeAboutToApply() { list.holdView() }
        function onMergeApplied() {
            list.forceLayout()
            list.keepHeldView()
            list.holdsUntilFrame = list.heldItem !== null
        }
        function onFocusRequested(blockId, cursorPosition) {
            const item = list.itemFor(blockId)
            if (item)
                item.takeFocus(cursorPosition)
        }
        function onTodoFocusRequested(blockId, todoId, cursorPosition) {
            const item = list.itemFor(blockId)
            if (item)
                item.takeTodoFocus(todoId, cursorPosition)
        }
        function onFocusedBlockIDChanged() {
            const row = list.controller.blocks.rowOfId(list.controller.focusedBlockID)
            if (row < 0 || row === list.currentIndex)
                return
            // The list keeps its current item alive and hands it the focus, but it
            // also scrolls to it, to the top of a block taller than the view, and
            // again whenever the block grows: a click into a long text jumped away
            // from where the user clicked. Setting the position by hand ends that;
            // the field keeps its caret in view itself (reveal).
            const y = list.contentY
            list.currentIndex = row
            list.contentY = y
        }
        // After an undo or redo: the caret back where it was, and the block in view.
        function onRevealRequested(blockId, cursorPosition, placeCaret) {
            const item = list.itemFor(blockId)
            if (!item)
                return
            if (placeCaret)
                item.takeFocus(cursorPosition)
            const focused = list.Window.activeFocusItem
            if (placeCaret && focused && focused.cursorRectangle !== undefined)
                list.reveal(focused, focused.cursorRectangle)
            else
                list.reveal(item, Qt.rect(0, 0, item.width, item.height))
        }
        function onScrollTargetChanged() {
            const id = list.controller.scrollTarget
            if (id === "")
                return
            const row = list.controller.blocks.rowOfId(id)
            list.controller.clearScrollTarget()
            if (row < 0)
                return
            // The bottom edge of the block lines up with the bottom of the view.
            list.forceLayout()
            const from = list.contentY
            list.positionViewAtIndex(row, ListView.End)
            const to = list.contentY
            list.contentY = from
            list.scrollTo(to, true)
        }
    }
}
