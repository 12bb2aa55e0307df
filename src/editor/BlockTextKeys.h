// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QQmlEngine>
#include <QString>

// What a key pressed in one field of a block's text does. The field reports the
// key and where its caret stands; the answer says whether the editor takes the
// key (the text goes to it before the field inserts it, the caret moves on to
// the next piece or block, a selection is copied exactly as stored) or the
// field's own editing handles it.
namespace BlockTextKeys {
Q_NAMESPACE
QML_ELEMENT

enum Action {
    FieldHandles, // the field's own editing (and then the block's) takes the key
    TabForward, // Tab: a character of the text, or the caret on (EditorCaret::tab)
    TabBackward,
    Split, // Return: a line feed, a new block or a conversion, as the editor decides
    Type, // printable text, which may convert the block ("# " makes a heading)
    Paste, // the clipboard: as blocks where it holds several (EditorController::pasteBlocks), else as text
    PastePlain, // Ctrl+Shift+V: the clipboard as plain text, always
    Copy, // the selection as stored, a long line's spaces kept
    Cut,
    Swallow, // copy or cut with nothing selected: nothing happens
    RemoveEmptyBlock, // Backspace in an empty block
    JoinWithPrevious, // Backspace at the start of a piece but the first
    JoinWithNext, // Delete at the end of a piece but the last
    PreviousPiece, // Left at the start of a piece: to the end of the one before
    NextPiece, // Right at the end of a piece: to the start of the next one
    PieceAbove, // Up on a piece's first line: the last line of the one before
    PieceBelow, // Down on a piece's last line: the first line of the next one
    BlockAbove, // Up on the first line of the block: the text block above
    BlockBelow, // Down on the last line of the block: the text block below
};
Q_ENUM_NS(Action)

// Where the caret of the field stands.
struct Caret {
    int position = 0; // in the piece
    int selectionStart = 0;
    int selectionEnd = 0;
    int pieceLength = 0;
    int pieceIndex = 0;
    int pieceCount = 1;
    bool blockEmpty = false;
    bool composing = false; // an input method's text is being composed
    bool onFirstLine = false; // of the piece
    bool onLastLine = false;
};

[[nodiscard]] Action decide(
    int key, Qt::KeyboardModifiers modifiers, const QString& text, const Caret& caret);
}
