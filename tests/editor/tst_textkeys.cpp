// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockTextKeys.h"

#include <QTest>
#include <algorithm>

using BlockTextKeys::Action;
using BlockTextKeys::Caret;

// Lets a QVariant carry a Caret, which is how addColumn and QFETCH pass it from the rows to the
// test. The macro has to stand outside any namespace and before the type's first such use.
Q_DECLARE_METATYPE(BlockTextKeys::Caret)

// What a key in a block's text field does, by the caret's situation: which keys
// the editor takes (the text before the field inserts it, the caret across the
// boundaries of pieces and blocks, copies as stored) and which the field's own
// editing keeps (selecting with Shift, words with Control, keys while composing).
class TextKeysTest : public QObject {
    Q_OBJECT

    // A caret in a block's text of three pieces of 10 characters, at position of
    // piece index, on the piece's only line.
    static Caret at(int index, int position)
    {
        // Start and end both equal to position mean that nothing is selected. With these lengths
        // at(1, 0) is the start of the middle piece, at(0, 0) the start of the text and at(2, 10)
        // its end. The fields not named here keep their defaults.
        return Caret {.position = position,
            .selectionStart = position,
            .selectionEnd = position,
            .pieceLength = 10,
            .pieceIndex = index,
            .pieceCount = 3,
            .onFirstLine = true,
            .onLastLine = true};
    }
    // A selection from there to the caret (a field's start is never after its end).
    static Caret selecting(Caret caret, int from)
    {
        // The position stays where it was, so the caret may be at either end: selecting(at(1, 5),
        // 2) selects 2 to 5 with the caret at the end, selecting(at(1, 0), 4) selects 0 to 4 with
        // it at the start.
        caret.selectionStart = std::min(from, caret.position);
        caret.selectionEnd = std::max(from, caret.position);
        return caret;
    }
    // Like the other helpers it changes its own copy, so the calls can be nested and the shared
    // caret of the rows is not altered.
    static Caret composing(Caret caret)
    {
        caret.composing = true;
        return caret;
    }
    // On a middle line of a piece of several.
    static Caret midLine(Caret caret)
    {
        // Both flags go together: from such a line neither Up nor Down leaves the piece.
        caret.onFirstLine = caret.onLastLine = false;
        return caret;
    }
    static Caret emptyBlock()
    {
        Caret caret;
        caret.blockEmpty = true;
        // The one empty line is the first and the last at once, so Up and Down both lead out of
        // the block.
        caret.onFirstLine = caret.onLastLine = true;
        return caret;
    }

private Q_SLOTS:
    void decide_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Caret>("caret");
        QTest::addColumn<Action>("action");

        // Typed as the flags and not as the single enum values, because QTest compares the type of
        // each value with that of its column. The keys are cast to int for the same reason.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        // Away from both ends of its piece, with a piece on either side, yet on the piece's first
        // and last line: Left and Delete have no boundary to cross here, while Up and Down do.
        const Caret middle = at(1, 5);

        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << middle << Action::TabForward;
        QTest::newRow("Shift+Tab as X11 reports it")
            << int(Qt::Key_Backtab) << shift << "" << middle << Action::TabBackward;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << shift << "" << middle << Action::TabBackward;
        // Control takes Tab away from the block: it neither indents nor types, although a plain
        // Tab at the same caret is taken.
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << "" << middle << Action::FieldHandles;

        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << middle << Action::Split;
        // The keypad flag tells where the key sits and must not count as a modifier such as
        // Control; otherwise this Enter would be left to the field.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << "\r" << middle << Action::Split;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << shift << "\r" << middle << Action::Split;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << ctrl << "" << middle << Action::FieldHandles;

        // With Control held, a letter arrives with a control character as its text, here U+0003.
        // The decision has to look at key and modifiers first, or the shortcut would be typed.
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << selecting(middle, 2) << Action::Copy;
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << ctrl << "" << selecting(middle, 2)
                                     << Action::Copy;
        // Nothing to copy, but the key is still taken and not passed on to the field.
        QTest::newRow("Ctrl+C, nothing selected")
            << int(Qt::Key_C) << ctrl << "\x03" << middle << Action::Swallow;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << selecting(middle, 2) << Action::Cut;
        // Shift+Delete is Cut, not a join of pieces.
        QTest::newRow("Shift+Delete")
            << int(Qt::Key_Delete) << shift << "" << selecting(at(0, 10), 2) << Action::Cut;
        // The caret is at a piece's end, where a plain Delete joins with the next piece. Shift has
        // to be looked at before that rule, even with nothing to cut.
        QTest::newRow("Shift+Delete, nothing selected")
            << int(Qt::Key_Delete) << shift << "" << at(0, 10) << Action::Swallow;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << middle << Action::Paste;
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "" << middle << Action::Paste;
        // Carries the same text as Ctrl+V, so Shift alone makes the difference between the two
        // kinds of paste.
        QTest::newRow("Ctrl+Shift+V")
            << int(Qt::Key_V) << (ctrl | shift) << "\x16" << middle << Action::PastePlain;

        QTest::newRow("a letter") << int(Qt::Key_A) << none << "a" << middle << Action::Type;
        QTest::newRow("a capital") << int(Qt::Key_A) << shift << "A" << middle << Action::Type;
        QTest::newRow("a keypad digit") << int(Qt::Key_5) << keypad << "5" << middle << Action::Type;
        // The selection does not change the action: typing over it is still inserted by the
        // editor.
        QTest::newRow("a letter over a selection")
            << int(Qt::Key_A) << none << "a" << selecting(middle, 2) << Action::Type;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << middle << Action::FieldHandles;
        // No modifier and a text that is not empty, and still not typing: a control character does
        // not count as something to insert.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << middle << Action::FieldHandles;

        QTest::newRow("Backspace in an empty block")
            << int(Qt::Key_Backspace) << none << "\b" << emptyBlock() << Action::RemoveEmptyBlock;
        // Composing outranks the empty block: the key belongs to the input method, whose
        // unfinished text is not part of the block yet.
        QTest::newRow("Backspace in an empty block while composing")
            << int(Qt::Key_Backspace) << none << "\b" << composing(emptyBlock()) << Action::FieldHandles;
        QTest::newRow("Backspace at a piece's start")
            << int(Qt::Key_Backspace) << none << "\b" << at(1, 0) << Action::JoinWithPrevious;
        // The same position 0 as in the row before, but in piece 0, which has no piece ahead of it
        // to join with.
        QTest::newRow("Backspace at the text's start")
            << int(Qt::Key_Backspace) << none << "\b" << at(0, 0) << Action::FieldHandles;
        QTest::newRow("Backspace inside a piece")
            << int(Qt::Key_Backspace) << none << "\b" << middle << Action::FieldHandles;
        // The selection runs from 0 to 4 inside this piece, so Backspace removes that and must not
        // touch the character before the piece.
        QTest::newRow("Backspace over a selection at a piece's start")
            << int(Qt::Key_Backspace) << none << "\b" << selecting(at(1, 0), 4) << Action::FieldHandles;
        QTest::newRow("Backspace while composing at a piece's start")
            << int(Qt::Key_Backspace) << none << "\b" << composing(at(1, 0)) << Action::FieldHandles;
        // Deleting by words stays with the field, even at a boundary where a plain Backspace would
        // join.
        QTest::newRow("Ctrl+Backspace at a piece's start")
            << int(Qt::Key_Backspace) << ctrl << "" << at(1, 0) << Action::FieldHandles;
        QTest::newRow("Delete at a piece's end")
            << int(Qt::Key_Delete) << none << "" << at(1, 10) << Action::JoinWithNext;
        // A keyboard's Delete carries the control character U+007F as its text.
        QTest::newRow("Delete with its text at a piece's end")
            << int(Qt::Key_Delete) << none << "\x7f" << at(1, 10) << Action::JoinWithNext;
        // Piece 2 is the last of three, so position 10 is the end of the text and there is nothing
        // to join.
        QTest::newRow("Delete at the text's end")
            << int(Qt::Key_Delete) << none << "" << at(2, 10) << Action::FieldHandles;
        QTest::newRow("Delete inside a piece")
            << int(Qt::Key_Delete) << none << "" << middle << Action::FieldHandles;

        QTest::newRow("Left at a piece's start")
            << int(Qt::Key_Left) << none << "" << at(2, 0) << Action::PreviousPiece;
        QTest::newRow("keypad Left at a piece's start")
            << int(Qt::Key_Left) << keypad << "" << at(2, 0) << Action::PreviousPiece;
        QTest::newRow("Left at the text's start")
            << int(Qt::Key_Left) << none << "" << at(0, 0) << Action::FieldHandles;
        QTest::newRow("Shift+Left at a piece's start")
            << int(Qt::Key_Left) << shift << "" << at(2, 0) << Action::FieldHandles;
        // The caret is at 0 with 0 to 3 selected. Left then gives up the selection, and moving to
        // the previous piece as well would be one step too many.
        QTest::newRow("Left collapsing a selection at a piece's start")
            << int(Qt::Key_Left) << none << "" << selecting(at(2, 0), 3) << Action::FieldHandles;
        QTest::newRow("Right at a piece's end")
            << int(Qt::Key_Right) << none << "" << at(0, 10) << Action::NextPiece;
        QTest::newRow("Right at the text's end")
            << int(Qt::Key_Right) << none << "" << at(2, 10) << Action::FieldHandles;

        // Piece 1 has a piece above it, so the caret stays in the block. In the next row the same
        // line position in piece 0 leads to the block above instead.
        QTest::newRow("Up on a piece's first line")
            << int(Qt::Key_Up) << none << "" << middle << Action::PieceAbove;
        QTest::newRow("Up on the text's first line")
            << int(Qt::Key_Up) << none << "" << at(0, 5) << Action::BlockAbove;
        QTest::newRow("Up on a later line")
            << int(Qt::Key_Up) << none << "" << midLine(at(0, 5)) << Action::FieldHandles;
        // With Shift the key extends the selection, which the field does itself, so the caret must
        // not leave for another block.
        QTest::newRow("Shift+Up on the first line")
            << int(Qt::Key_Up) << shift << "" << at(0, 5) << Action::FieldHandles;
        QTest::newRow("Down on a piece's last line")
            << int(Qt::Key_Down) << none << "" << middle << Action::PieceBelow;
        // Decided by the piece's place: index 2 of 3 is the last, whereas the row before, at index
        // 1, still finds a piece below.
        QTest::newRow("Down on the text's last line")
            << int(Qt::Key_Down) << none << "" << at(2, 5) << Action::BlockBelow;
        QTest::newRow("Down on an earlier line")
            << int(Qt::Key_Down) << none << "" << midLine(at(2, 5)) << Action::FieldHandles;
        QTest::newRow("Up in an empty block")
            << int(Qt::Key_Up) << none << "" << emptyBlock() << Action::BlockAbove;
        QTest::newRow("Down in an empty block")
            << int(Qt::Key_Down) << none << "" << emptyBlock() << Action::BlockBelow;
    }
    void decide()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(Caret, caret);
        QFETCH(Action, action);

        // The result depends on these four arguments alone as far as the rows go, so the test
        // needs no editor, document or text field; a new case is one more row.
        QCOMPARE(BlockTextKeys::decide(key, modifiers, text, caret), action);
    }
};

// Hands back what qExec returns, 0 for a run without failures, for the caller to pass on.
int runTextKeysTests(int argc, char** argv)
{
    TextKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textkeys.moc"
