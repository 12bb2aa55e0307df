// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockTextKeys.h"

#include <QKeySequence>

namespace BlockTextKeys {

namespace {
// As QKeyEvent::matches: the keypad and group switch do not count.
bool matches(int key, Qt::KeyboardModifiers modifiers, QKeySequence::StandardKey standard)
{
    // The remaining modifiers are merged with the key into one combination and compared with the
    // platform's whole list of bindings, so an extra modifier makes the match fail.
    const int held = int(modifiers & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier));
    return QKeySequence::keyBindings(standard).contains(QKeySequence(held | key));
}

// Shift only (the keypad does not count): what still types the key's text.
bool plain(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
}
}

// The order of the tests matters: shortcuts are recognised before typed text, and typed text
// before caret movement, so the switch at the end sees only keys without modifiers, the keypad
// aside.
Action decide(int key, Qt::KeyboardModifiers modifiers, const QString& text, const Caret& caret)
{
    // X11 reports Shift+Tab as Backtab.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && plain(modifiers))
        return key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier) ? TabForward : TabBackward;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return plain(modifiers) ? Split : FieldHandles;
    const bool selected = caret.selectionEnd > caret.selectionStart;
    if (matches(key, modifiers, QKeySequence::Cut))
        return selected ? Cut : Swallow;
    if (matches(key, modifiers, QKeySequence::Copy))
        return selected ? Copy : Swallow;
    // Tested ahead of the standard paste, so a platform that binds this combination to Paste as
    // well still gets the plain variant.
    if (key == Qt::Key_V && (modifiers & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier))
        return PastePlain;
    if (matches(key, modifiers, QKeySequence::Paste))
        return Paste;
    // Typed text, not the control character a key such as Delete (U+007F) carries.
    if (!text.isEmpty() && plain(modifiers) && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f)
        return Type;
    // Shift, Ctrl or Alt with an arrow or Backspace stops here, so extending a selection or moving
    // by word never crosses a piece through this function.
    if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier)
        return FieldHandles;

    // In a block of one piece both first and last are true, which rules out joining and moving
    // between pieces: Up and Down can then only leave the block.
    const bool first = caret.pieceIndex == 0;
    const bool last = caret.pieceIndex == caret.pieceCount - 1;
    const bool plainCaret = !selected && !caret.composing;
    const bool atStart = plainCaret && caret.position == 0;
    const bool atEnd = plainCaret && caret.position == caret.pieceLength;
    switch (key) {
    case Qt::Key_Backspace:
        // Text still being composed may not count in blockEmpty, so Backspace must edit the
        // composition and not remove the block.
        if (caret.blockEmpty && !caret.composing)
            return RemoveEmptyBlock;
        return !first && atStart ? JoinWithPrevious : FieldHandles;
    case Qt::Key_Delete:
        return !last && atEnd ? JoinWithNext : FieldHandles;
    case Qt::Key_Left:
        return !first && atStart ? PreviousPiece : FieldHandles;
    case Qt::Key_Right:
        return !last && atEnd ? NextPiece : FieldHandles;
    // Up and Down look only at the line, not at plainCaret, so they leave the piece with a
    // selection too.
    case Qt::Key_Up:
        if (!caret.onFirstLine)
            return FieldHandles;
        return first ? BlockAbove : PieceAbove;
    case Qt::Key_Down:
        if (!caret.onLastLine)
            return FieldHandles;
        return last ? BlockBelow : PieceBelow;
    default:
        return FieldHandles;
    }
}
}
