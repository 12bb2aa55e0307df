import QtQuick
import Tovra

// The editable text of a heading, body, quote or code block over its
// placeholder. Every change goes to the editor's text change handler; the field
// takes the stored text only when it differs from what it shows, so typing
// (input-method composition included) never moves the caret.
Item {
    id: field

    property EditorController controller
    property Item wrapper
    property string blockId
    property string content
    property TextBlockStyle style
    readonly property alias edit: edit

    implicitHeight: edit.implicitHeight

    function takeFocus(cursorPosition) {
        edit.forceActiveFocus()
        edit.cursorPosition = cursorPosition < 0 ? edit.length : Math.min(cursorPosition, edit.length)
    }
    // The caret on the first or last line, nearest a horizontal scene position.
    function takeFocusAt(sceneX, atLastLine) {
        edit.forceActiveFocus()
        const x = edit.mapFromItem(null, sceneX, 0).x
        const y = atLastLine ? edit.height - edit.bottomPadding - 1 : edit.topPadding + 1
        edit.cursorPosition = edit.positionAt(x, y)
    }

    // Text that would convert or split the block is handed to the editor before
    // the field inserts it, so further keys already go where the caret moves.
    function handOver(inserted) {
        if (edit.preeditText !== "")
            return false
        const start = edit.selectionStart
        const result = sync.handOver(start, edit.selectionEnd, inserted)
        if (result === BlockTextSync.Stored)
            edit.cursorPosition = Math.min(start + inserted.length, edit.length)
        return result !== BlockTextSync.NotHandled
    }

    Text {
        objectName: "placeholder"
        width: parent.width
        visible: edit.length === 0 && edit.preeditText === ""
        topPadding: 4
        bottomPadding: 4
        text: field.style.prompt
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: edit.font
        color: FirePalette.white(field.style.promptOpacity)
    }

    TextEdit {
        id: edit
        objectName: "blockTextEdit"
        width: parent.width
        topPadding: 4
        bottomPadding: 4
        textFormat: TextEdit.PlainText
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
                if ((event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) === 0 && field.handOver("\n"))
                    event.accepted = true
                return
            }
            // A piece of a long paragraph ends in a space that the field shows as a
            // line break: the clipboard gets the stored text.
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
                if (field.handOver(field.controller.clipboardText()))
                    event.accepted = true
                return
            }
            if (event.text.length > 0 && (event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) === 0
                    && event.text.charCodeAt(0) >= 0x20) {
                if (field.handOver(event.text))
                    event.accepted = true
                return
            }
            if (event.modifiers !== Qt.NoModifier && event.modifiers !== Qt.KeypadModifier)
                return
            if (event.key === Qt.Key_Backspace) {
                if (length === 0 && preeditText === "" && field.controller.removeEmptyBlock(field.blockId))
                    event.accepted = true
            } else if (event.key === Qt.Key_Up) {
                if (cursorRectangle.y <= positionToRectangle(0).y
                        && field.wrapper.moveCaretOut(-1, mapToItem(null, cursorRectangle.x, 0).x))
                    event.accepted = true
            } else if (event.key === Qt.Key_Down) {
                if (cursorRectangle.y >= positionToRectangle(length).y
                        && field.wrapper.moveCaretOut(1, mapToItem(null, cursorRectangle.x, 0).x))
                    event.accepted = true
            }
        }
    }

    BlockTextSync {
        id: sync
        document: edit.textDocument
        controller: field.controller
        blockId: field.blockId
        content: field.content
        lineSpacing: field.style.lineSpacing
    }
}
