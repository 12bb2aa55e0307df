// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The editable text of a heading, body, quote or code block over its
// placeholder. Every change goes to the editor's text change handler; a field
// takes the stored text only when it differs from what it shows, so typing
// (input-method composition included) never moves the caret.
//
// A very long text is shown by several fields, one per piece (BlockTextPieces):
// the caret moves from one to the next with the arrow keys, and Backspace and
// Delete work across their boundaries; a selection stays within one piece.
//
// The text is drawn from glyph bitmaps (native rendering) instead of distance
// fields: every frame, a caret blink among them, redraws the whole window, and
// without a GPU the distance-field shader over a page of text is half of what a
// frame costs. The fields never scale, so the bitmaps look the same.
Item {
    id: field

    property EditorController controller
    property Item wrapper
    property string blockId
    property TextBlockStyle style
    // The field of the first piece: in all but very long blocks the only one.
    readonly property Item edit: pieceRepeater.count > 0 ? pieceRepeater.itemAt(0) : null
    // The spelling marks of the first piece.
    readonly property var spellingMarks: edit ? edit.marks : null
    // Find in the document, whose matches the pieces mark.
    readonly property FindInDocument finder: wrapper && wrapper.listView ? wrapper.listView.finder : null

    implicitHeight: column.implicitHeight

    // A heading is one to a screen reader by the item around its text, named by
    // it: Qt reads and edits text only in an item of the editable-text role.
    readonly property bool isHeading: style.blockType === BlockType.TextLarge
    Accessible.role: isHeading ? Accessible.Heading : Accessible.NoRole
    Accessible.name: isHeading ? textPieces.content : ""
    Accessible.description: isHeading ? style.spokenKind : ""
    Accessible.ignored: !isHeading

    function takeFocus(cursorPosition) {
        const index = textPieces.pieceAt(cursorPosition)
        const item = pieceRepeater.itemAt(index)
        if (item)
            item.takeFocus(cursorPosition < 0 ? -1 : cursorPosition - textPieces.start(index))
    }
    // The caret on the first or last line, nearest a horizontal scene position.
    function takeFocusAt(sceneX, atLastLine) {
        const item = pieceRepeater.itemAt(atLastLine ? pieceRepeater.count - 1 : 0)
        if (item)
            item.takeFocusAt(sceneX, atLastLine)
    }

    // A stretch of the text brought into view, or selected (with the keyboard in it).
    function revealRange(start, length) {
        const index = textPieces.pieceAt(start)
        const item = pieceRepeater.itemAt(index)
        if (item)
            field.wrapper.reveal(item, item.positionToRectangle(start - textPieces.start(index)))
    }
    function selectRange(start, length) {
        const index = textPieces.pieceAt(start)
        const item = pieceRepeater.itemAt(index)
        if (!item)
            return
        const local = start - textPieces.start(index)
        item.forceActiveFocus()
        item.select(local, Math.min(local + length, item.length))
        field.wrapper.reveal(item, item.positionToRectangle(local))
    }

    // The marked word under a scene position: {start, length, word} in the block's
    // text, or empty.
    function markAt(sceneX, sceneY) {
        for (let i = 0; i < pieceRepeater.count; ++i) {
            const item = pieceRepeater.itemAt(i)
            const p = item.mapFromItem(null, sceneX, sceneY)
            if (p.y < 0 || p.y >= item.height)
                continue
            const mark = item.marks.markUnder(item, p.x, p.y)
            if (mark.start === undefined)
                return mark
            mark.start += textPieces.start(i)
            return mark
        }
        return ({})
    }
    // The marked word at the caret, as markAt gives it, or empty.
    function markAtCaret() {
        for (let i = 0; i < pieceRepeater.count; ++i) {
            const item = pieceRepeater.itemAt(i)
            if (!item.activeFocus)
                continue
            const mark = item.marks.markAt(item.cursorPosition)
            if (mark.start !== undefined)
                mark.start += textPieces.start(i)
            return mark
        }
        return ({})
    }
    // Replaces a stretch of the block's text the way typing would: through the
    // editor's text change handler, so it is stored and undone like any edit.
    function replaceText(start, length, replacement) {
        const stored = textPieces.content
        const text = stored.slice(0, start) + replacement + stored.slice(start + length)
        field.controller.handleTextChange(field.blockId, text, start + replacement.length)
        field.takeFocus(start + replacement.length)
    }

    BlockTextPieces {
        id: textPieces
        controller: field.controller
        blockId: field.blockId
    }

    Text {
        objectName: "placeholder"
        width: parent.width
        visible: textPieces.length === 0 && (!field.edit || field.edit.preeditText === "")
        topPadding: 4
        bottomPadding: 4
        text: field.style.prompt
        textFormat: Text.PlainText
        // The field itself is what a screen reader reads; its prompt is only a look.
        Accessible.ignored: true
        renderType: Text.NativeRendering
        wrapMode: Text.Wrap
        font.family: field.style.family !== "" ? field.style.family : Qt.application.font.family
        font.pixelSize: field.style.pixelSize
        font.weight: field.style.weight
        font.italic: field.style.italic
        font.letterSpacing: field.style.tracking
        color: FirePalette.white(field.style.promptOpacity)
    }

    Column {
        id: column
        width: parent.width

        Repeater {
            id: pieceRepeater
            model: textPieces

            delegate: TextEdit {
                id: edit

                required property int index
                readonly property bool first: index === 0
                readonly property bool last: index === pieceRepeater.count - 1

                objectName: "blockTextEdit"
                // A screen reader follows its text and caret.
                Accessible.role: Accessible.EditableText
                Accessible.description: field.isHeading ? "" : field.style.spokenKind
                Accessible.editable: true
                Accessible.multiLine: true
                width: column.width
                // An empty field is as high as a line of its text, spacing included.
                height: Math.max(implicitHeight, topPadding + sync.emptyLineHeight + bottomPadding)
                topPadding: first ? 4 : 0
                bottomPadding: last ? 4 : 0
                textFormat: TextEdit.PlainText
                renderType: TextEdit.NativeRendering
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                persistentSelection: false
                color: FirePalette.white(field.style.textOpacity)
                selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.4)
                selectedTextColor: "white"
                font.family: field.style.family !== "" ? field.style.family : Qt.application.font.family
                font.pixelSize: field.style.pixelSize
                font.weight: field.style.weight
                font.italic: field.style.italic
                font.letterSpacing: field.style.tracking
                // A long text, shown in pieces, skips the shaping that Latin text gets
                // only for kerning and ligatures (scripts that need shaping keep it):
                // shaping megabytes of it is most of the time it takes to show.
                font.preferShaping: pieceRepeater.count <= 1

                // The caret placed by the editor is brought into view even where it
                // does not move.
                function takeFocus(position) {
                    forceActiveFocus()
                    edit.cursorPosition = position < 0 ? edit.length : Math.min(position, edit.length)
                    field.wrapper.reveal(edit, cursorRectangle)
                }
                function takeFocusAt(sceneX, atLastLine) {
                    forceActiveFocus()
                    const x = mapFromItem(null, sceneX, 0).x
                    const y = atLastLine ? height - bottomPadding - 1 : topPadding + 1
                    edit.cursorPosition = positionAt(x, y)
                    field.wrapper.reveal(edit, cursorRectangle)
                }

                // Text that would convert or split the block is handed to the editor
                // before the field inserts it, so further keys already go where the
                // caret moves.
                function handOver(inserted) {
                    if (preeditText !== "")
                        return false
                    const start = selectionStart
                    const result = textPieces.handOver(index, start, selectionEnd, inserted)
                    if (result === BlockTextPieces.Stored)
                        field.takeFocus(textPieces.start(index) + start + inserted.length)
                    return result !== BlockTextPieces.NotHandled
                }
                // Of a long text only the pieces near the view are drawn (BlockListScroll).
                readonly property bool nearView: {
                    const list = field.wrapper ? field.wrapper.listView : null
                    if (!list || pieceRepeater.count <= 1)
                        return true
                    // What moves the piece in the view; mapToItem alone is not followed.
                    void [list.contentY, list.height, field.wrapper.y, edit.y]
                    return list.scrolling.isNearView(edit.mapToItem(list, 0, 0).y, edit.height, list.height)
                }
                opacity: nearView ? 1 : 0

                onActiveFocusChanged: field.controller.caret.focusChanged(field.blockId, "", activeFocus,
                                                                          textPieces.start(index) + cursorPosition)
                onCursorRectangleChanged: if (activeFocus) field.wrapper.reveal(edit, cursorRectangle)
                onCursorPositionChanged: if (activeFocus) field.wrapper.caretMoved()

                // The caret's horizontal scene position, for Up and Down into another field.
                function caretSceneX() {
                    return mapToItem(null, cursorRectangle.x, 0).x
                }
                function joinPieces(before) {
                    const at = textPieces.join(index, before)
                    if (at >= 0)
                        field.takeFocus(at)
                    return true
                }
                // What the editor decides a key does here (a BlockTextKeys action).
                function keyAction(event) {
                    return textPieces.keyAction(index, event.key, event.modifiers, event.text, cursorPosition,
                                                selectionStart, selectionEnd, length, preeditText !== "",
                                                cursorRectangle.y <= positionToRectangle(0).y,
                                                cursorRectangle.y >= positionToRectangle(length).y)
                }
                // Does it; true when that took the key from the field's own editing.
                function perform(action, event) {
                    switch (action) {
                    case BlockTextKeys.TabForward: return field.controller.caret.tab(field.blockId, "", true)
                    case BlockTextKeys.TabBackward: return field.controller.caret.tab(field.blockId, "", false)
                    case BlockTextKeys.Split: return handOver("\n")
                    case BlockTextKeys.Type: return handOver(event.text)
                    case BlockTextKeys.Paste:
                        return field.controller.pasteBlocks(field.blockId, textPieces.start(index) + selectionStart,
                                                            textPieces.start(index) + selectionEnd)
                            || handOver(field.controller.clipboardText())
                    case BlockTextKeys.PastePlain: return handOver(field.controller.clipboardText())
                    case BlockTextKeys.Copy: sync.copy(selectionStart, selectionEnd); return true
                    case BlockTextKeys.Cut:
                        sync.copy(selectionStart, selectionEnd)
                        remove(selectionStart, selectionEnd)
                        return true
                    case BlockTextKeys.Swallow: return true
                    case BlockTextKeys.RemoveEmptyBlock: return field.controller.removeEmptyBlock(field.blockId)
                    case BlockTextKeys.JoinWithPrevious: return joinPieces(true)
                    case BlockTextKeys.JoinWithNext: return joinPieces(false)
                    case BlockTextKeys.PreviousPiece: pieceRepeater.itemAt(index - 1).takeFocus(-1); return true
                    case BlockTextKeys.NextPiece: pieceRepeater.itemAt(index + 1).takeFocus(0); return true
                    case BlockTextKeys.PieceAbove: pieceRepeater.itemAt(index - 1).takeFocusAt(caretSceneX(), true); return true
                    case BlockTextKeys.PieceBelow: pieceRepeater.itemAt(index + 1).takeFocusAt(caretSceneX(), false); return true
                    case BlockTextKeys.BlockAbove: return field.wrapper.moveCaretOut(-1, caretSceneX())
                    case BlockTextKeys.BlockBelow: return field.wrapper.moveCaretOut(1, caretSceneX())
                    default: return false
                    }
                }
                Keys.onPressed: (event) => event.accepted = perform(keyAction(event), event)

                readonly property alias marks: spellingMarks
                SpellingMarks {
                    id: spellingMarks
                    document: edit.textDocument
                    blockType: field.style.blockType
                    cursorPosition: edit.cursorPosition
                    editing: edit.activeFocus
                }
                SpellingUnderlines {
                    objectName: "spellingUnderlines"
                    anchors.fill: parent
                    marks: spellingMarks
                    textEdit: edit
                    color: FirePalette.ember
                }

                FindMarks {
                    objectName: "findMarks"
                    z: -1
                    anchors.fill: parent
                    visible: edit.nearView && finder !== null && finder.active
                    finder: field.finder
                    textEdit: edit
                    blockId: field.blockId
                    from: {
                        void textPieces.length
                        return textPieces.start(edit.index)
                    }
                    color: FirePalette.amber
                }

                BlockTextSync {
                    id: sync
                    document: edit.textDocument
                    pieces: textPieces
                    index: edit.index
                    lineSpacing: field.style.lineSpacing
                    partOfMany: pieceRepeater.count > 1
                }
            }
        }
    }
}
