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
// without a GPU the distance-field shader over a page of text was half of what a
// frame cost. The fields never scale, so the bitmaps look the same.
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

    implicitHeight: column.implicitHeight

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
                width: column.width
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
                // shaping its megabytes was most of the time it took to show.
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
                readonly property bool plainCaret: selectionStart === selectionEnd && preeditText === ""
                // Of a long text only the pieces within a view's height of the view are
                // drawn. A text field out of view still puts some of its lines in the
                // scene: the 60 pieces of 2 MB drew ten times the glyphs the view shows,
                // and every frame, one per key among them, drew them all again.
                readonly property bool nearView: {
                    const list = field.wrapper ? field.wrapper.listView : null
                    if (!list || pieceRepeater.count <= 1)
                        return true
                    // What moves the piece in the view; mapToItem alone is not followed.
                    void [list.contentY, list.height, field.wrapper.y, edit.y]
                    const top = edit.mapToItem(list, 0, 0).y
                    return top + edit.height > -list.height && top < 2 * list.height
                }
                opacity: nearView ? 1 : 0

                onActiveFocusChanged: {
                    if (activeFocus)
                        field.controller.focusedBlockID = field.blockId
                    else if (field.controller.focusedBlockID === field.blockId)
                        field.controller.focusedBlockID = ""
                }
                onCursorRectangleChanged: if (activeFocus) field.wrapper.reveal(edit, cursorRectangle)
                onCursorPositionChanged: if (activeFocus) field.wrapper.caretMoved()

                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        if ((event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) === 0 && handOver("\n"))
                            event.accepted = true
                        return
                    }
                    // A long line shown broken keeps its spaces on the clipboard.
                    if (event.matches(StandardKey.Copy) || event.matches(StandardKey.Cut)) {
                        if (selectionEnd > selectionStart) {
                            sync.copy(selectionStart, selectionEnd)
                            if (event.matches(StandardKey.Cut))
                                remove(selectionStart, selectionEnd)
                        }
                        event.accepted = true
                        return
                    }
                    if (event.matches(StandardKey.Paste)) {
                        if (handOver(field.controller.clipboardText()))
                            event.accepted = true
                        return
                    }
                    // Typed text, not the control character a key such as Delete (U+007F)
                    // carries.
                    if (event.text.length > 0 && (event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) === 0
                            && event.text.charCodeAt(0) >= 0x20 && event.text.charCodeAt(0) !== 0x7f) {
                        if (handOver(event.text))
                            event.accepted = true
                        return
                    }
                    if (event.modifiers !== Qt.NoModifier && event.modifiers !== Qt.KeypadModifier)
                        return
                    if (event.key === Qt.Key_Backspace) {
                        if (textPieces.length === 0 && preeditText === "" && field.controller.removeEmptyBlock(field.blockId)) {
                            event.accepted = true
                        } else if (!first && plainCaret && cursorPosition === 0) {
                            const at = textPieces.join(index, true)
                            if (at >= 0)
                                field.takeFocus(at)
                            event.accepted = true
                        }
                    } else if (event.key === Qt.Key_Delete) {
                        if (!last && plainCaret && cursorPosition === length) {
                            const at = textPieces.join(index, false)
                            if (at >= 0)
                                field.takeFocus(at)
                            event.accepted = true
                        }
                    } else if (event.key === Qt.Key_Left) {
                        if (!first && plainCaret && cursorPosition === 0) {
                            pieceRepeater.itemAt(index - 1).takeFocus(-1)
                            event.accepted = true
                        }
                    } else if (event.key === Qt.Key_Right) {
                        if (!last && plainCaret && cursorPosition === length) {
                            pieceRepeater.itemAt(index + 1).takeFocus(0)
                            event.accepted = true
                        }
                    } else if (event.key === Qt.Key_Up) {
                        if (cursorRectangle.y <= positionToRectangle(0).y) {
                            const sceneX = mapToItem(null, cursorRectangle.x, 0).x
                            if (!first) {
                                pieceRepeater.itemAt(index - 1).takeFocusAt(sceneX, true)
                                event.accepted = true
                            } else if (field.wrapper.moveCaretOut(-1, sceneX)) {
                                event.accepted = true
                            }
                        }
                    } else if (event.key === Qt.Key_Down) {
                        if (cursorRectangle.y >= positionToRectangle(length).y) {
                            const sceneX = mapToItem(null, cursorRectangle.x, 0).x
                            if (!last) {
                                pieceRepeater.itemAt(index + 1).takeFocusAt(sceneX, false)
                                event.accepted = true
                            } else if (field.wrapper.moveCaretOut(1, sceneX)) {
                                event.accepted = true
                            }
                        }
                    }
                }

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
