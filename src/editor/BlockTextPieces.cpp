// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockTextPieces.h"

#include "BlockListModel.h"
#include "BlockTextKeys.h"
#include "EditorController.h"

namespace {
// Longest text a shortcut of an empty body block can be ("``` ", "[ ] ").
constexpr qsizetype longestShortcut = 4;

// A shared buffer settles the comparison without reading the characters; the sizes are compared
// too because sharing a buffer alone does not prove equal length.
bool samePiece(const QString& a, const QString& b)
{
    return (a.isSharedWith(b) && a.size() == b.size()) || a == b;
}
}

BlockTextPieces::BlockTextPieces(QObject* parent)
    : QAbstractListModel(parent)
{
}

// Pieces are places in the text, and a line feed or space used as a cut belongs to neither
// neighbour. With length 4, "ab\ncdef" gives {0, 2} and {3, 4}, while "abcdefghij", having no
// separator, gives {0, 4}, {4, 4} and {8, 2}. Joining the pieces with the skipped characters must
// give back the text exactly.
QList<BlockTextPieces::Piece> BlockTextPieces::split(const QString& text, int length)
{
    const qsizetype size = text.size();
    if (size <= length)
        return {Piece {0, size}};
    const QStringView view(text);
    QList<Piece> pieces;
    qsizetype start = 0;
    while (size - start > length) {
        // Whole paragraphs up to the piece's length; a longer paragraph is cut at
        // the first line feed or space after that length, or where no such
        // character is near, anywhere but inside a surrogate pair.
        const qsizetype inPiece = view.mid(start, length + 1).lastIndexOf(u'\n');
        qsizetype cut = inPiece < 0 ? -1 : start + inPiece;
        qsizetype separator = 1;
        // This covers both no line feed and one right at the start, which would make an empty
        // piece. The search ahead spans at most another length characters, so a piece stays
        // shorter than twice the length.
        if (cut <= start) {
            const QStringView window = view.mid(start + length, length);
            qsizetype at = window.indexOf(u'\n');
            if (at < 0)
                at = window.indexOf(u' ');
            if (at >= 0) {
                cut = start + length + at;
            } else {
                cut = start + length;
                if (view[cut - 1].isHighSurrogate())
                    ++cut;
                separator = 0;
            }
        }
        // Only the step over a surrogate pair can reach the end; the rest then becomes the last
        // piece, with no empty one after it.
        if (cut >= size)
            break;
        pieces.append(Piece {start, cut - start});
        start = cut + separator;
    }
    // The last piece may be empty: with length 5, "abcde\n" gives {0, 5} and {6, 0}, which keeps
    // the final line feed as a separator.
    pieces.append(Piece {start, size - start});
    return pieces;
}

void BlockTextPieces::setController(EditorController* controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
    follow();
}

void BlockTextPieces::setBlockId(const QString& blockId)
{
    if (m_blockId == blockId)
        return;
    m_blockId = blockId;
    Q_EMIT blockIdChanged();
    follow();
}

void BlockTextPieces::follow()
{
    // The old connection ends before the controller is checked, so a former controller's model can
    // no longer change the text. Without a new controller the pieces shown stay as they are.
    disconnect(std::exchange(m_blocksChanged, {}));
    if (!m_controller)
        return;
    BlockListModel* blocks = m_controller->blocks();
    m_blocksChanged = connect(blocks, &QAbstractItemModel::dataChanged, this,
        [this, blocks](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            // An empty role list means, by Qt's convention, that anything may have changed, so it
            // must not be skipped.
            if (!roles.isEmpty() && !roles.contains(BlockListModel::ContentRole))
                return;
            const QUuid id = idFromText(m_blockId);
            for (int row = first.row(); row <= last.row() && row < blocks->blocks().size(); ++row) {
                if (blocks->blocks()[row].id == id)
                    setContent(blocks->blocks()[row].content);
            }
        });
    takeStoredText();
}

// With no controller or no id there is nothing to read, and the current text is kept rather than
// cleared.
void BlockTextPieces::takeStoredText()
{
    if (m_controller && !m_blockId.isEmpty())
        setContent(m_controller->storedText(m_blockId));
}

void BlockTextPieces::setContent(const BlockText& content)
{
    if (content.isSharedWith(m_content))
        return;
    if (content == m_content) {
        // The same text: held as the stored one is, where that matches the pieces
        // shown, so the next comparison is free.
        if (heldAsShown(content))
            m_content = content;
        return;
    }
    // Content that is already pieced keeps its own division, and a short text stays whole; only a
    // long text in one part is split here.
    if (content.isPieced() || content.size() <= pieceLength) {
        show(content);
    } else {
        const QString whole = content.toString();
        show(cut(whole, split(whole)));
    }
    Q_EMIT contentChanged();
}

// The inverse of cut(): starts are summed from the piece lengths, plus one for each separator.
// "ab" with a line feed after it, then "cdef", gives {0, 2} and {3, 4}.
QList<BlockTextPieces::Piece> BlockTextPieces::placesOf(const BlockText& content)
{
    if (!content.isPieced())
        return {Piece {0, content.size()}};
    QList<Piece> places;
    places.reserve(content.pieces().size());
    qsizetype start = 0;
    for (const BlockText::Piece& piece : content.pieces()) {
        places.append(Piece {start, piece.text.size()});
        start += piece.text.size() + (piece.separator ? 1 : 0);
    }
    return places;
}

BlockText BlockTextPieces::cut(const QString& text, const QList<Piece>& pieces)
{
    QList<BlockText::Piece> cut;
    cut.reserve(pieces.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const qsizetype end = piece.start + piece.length;
        // A gap before the next piece's start means one character was skipped as separator;
        // adjoining pieces and the last one carry u'\0' instead.
        const bool separated = i + 1 < pieces.size() && pieces[i + 1].start > end;
        cut.append(
            BlockText::Piece {text.mid(piece.start, piece.length), separated ? text[end].unicode() : u'\0'});
    }
    return BlockText::fromPieces(std::move(cut));
}

// Turns the new content into the smallest run of row changes. Going from pieces A, B, C, D to A,
// X, D, head and tail are both 1, so two old rows stand against one new: row 2 is removed and row
// 1 is reported as changed. Rows outside that run are not reported, even if their places moved.
void BlockTextPieces::show(const BlockText& content)
{
    const BlockText before = std::exchange(m_content, content);
    const QList<Piece> places = placesOf(content);
    const auto textOf = [](const BlockText& text, qsizetype i) -> QString {
        return text.isPieced() ? text.pieces()[i].text : text.toString();
    };
    // The pieces at the start and at the end that stay as they were keep their fields.
    const qsizetype oldCount = m_pieces.size();
    const qsizetype newCount = places.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && samePiece(textOf(before, head), textOf(content, head)))
        ++head;
    // The tail may only use what the head left over, or a repeated piece would count twice: from
    // A, A to A the head takes one, the tail none, and one row is removed.
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head
        && samePiece(textOf(before, oldCount - 1 - tail), textOf(content, newCount - 1 - tail)))
        ++tail;
    const int changedBefore = int(oldCount - head - tail);
    const int changedAfter = int(newCount - head - tail);
    if (changedAfter < changedBefore) {
        beginRemoveRows({}, int(head) + changedAfter, int(head) + changedBefore - 1);
        m_pieces = places;
        endRemoveRows();
    } else if (changedAfter > changedBefore) {
        beginInsertRows({}, int(head) + changedBefore, int(head) + changedAfter - 1);
        m_pieces = places;
        endInsertRows();
    } else {
        // With equal counts no rows come or go, but the places must still be replaced, since a
        // changed length moves all later starts.
        m_pieces = places;
    }
    // Each field compares its text with the new one and keeps its caret when equal.
    const int changed = std::min(changedBefore, changedAfter);
    if (changed > 0)
        Q_EMIT dataChanged(index(int(head)), index(int(head) + changed - 1), {TextRole});
    if (oldCount != newCount)
        Q_EMIT countChanged();
}

int BlockTextPieces::start(int index) const
{
    return index >= 0 && index < m_pieces.size() ? int(m_pieces[index].start) : -1;
}

int BlockTextPieces::pieceLengthAt(int index) const
{
    return index >= 0 && index < m_pieces.size() ? int(m_pieces[index].length) : 0;
}

// Searches from the end for the last piece starting at or before the position. With {0, 2} and {3,
// 4}, position 2 is the end of piece 0 and 3 the start of piece 1; where no separator lies
// between, the boundary belongs to the later piece. A negative position means the last piece.
int BlockTextPieces::pieceAt(int position) const
{
    if (position < 0)
        return int(m_pieces.size()) - 1;
    for (qsizetype i = m_pieces.size() - 1; i > 0; --i) {
        if (position >= m_pieces[i].start)
            return int(i);
    }
    return 0;
}

QString BlockTextPieces::pieceText(int index) const
{
    if (index < 0 || index >= m_pieces.size())
        return {};
    return m_content.isPieced() ? m_content.pieces()[index].text : m_content.toString();
}

// Expects m_content and m_pieces to be up to date already. The editor may hold the text
// differently after taking it, so its version is read back and adopted only if it fits the rows
// shown.
void BlockTextPieces::store(int cursor)
{
    if (m_controller) {
        m_controller->handleTextChange(m_blockId, m_content, cursor);
        const BlockText stored = m_controller->storedText(m_blockId);
        // Held as the editor holds it from now on, when that is this text.
        if (!stored.isSharedWith(m_content) && stored == m_content && heldAsShown(stored))
            m_content = stored;
    }
    Q_EMIT contentChanged();
}

// Changes one piece in place and emits no row signals. With {0, 2} and {3, 4}, a third character
// in piece 0 gives a delta of 1 and the places {0, 3} and {4, 4}; the cursor, counted within the
// piece, becomes a position in the whole text.
void BlockTextPieces::pieceEdited(int index, const QString& text, int cursor)
{
    if (index < 0 || index >= m_pieces.size())
        return;
    const qsizetype delta = text.size() - m_pieces[index].length;
    // The fields already show the edit: only the places of the pieces move.
    m_content = m_content.withPiece(index, text);
    m_pieces[index].length += delta;
    for (qsizetype i = index + 1; i < m_pieces.size(); ++i)
        m_pieces[i].start += delta;
    store(int(m_pieces[index].start) + cursor);
}

// Replaces count pieces from first with a fresh division of text and lets show() work out the
// rows. Content that is not pieced has just one piece, so text is then the entire block.
void BlockTextPieces::recut(int first, int count, const QString& text)
{
    const BlockText pieces = cut(text, split(text));
    // Text that stayed in one part has no piece list to hand over, so it is wrapped as a single
    // piece.
    if (!m_content.isPieced())
        show(pieces);
    else
        show(m_content.withPieces(
            first, count, pieces.isPieced() ? pieces.pieces() : QList {BlockText::Piece {text}}));
}

// pieceText() uses a row number as an index into the content's pieces, so content may replace
// m_content only when its division equals the rows.
bool BlockTextPieces::heldAsShown(const BlockText& content) const
{
    return content.isPieced() ? placesOf(content) == m_pieces : m_pieces.size() == 1;
}

// Offers an insertion to the editor before the field makes it. NotHandled leaves the typing to the
// field, Restructured means the editor has taken the text, and Stored means the piece was cut anew
// and saved here.
int BlockTextPieces::handOver(int index, int start, int end, const QString& inserted)
{
    if (!m_controller || index < 0 || index >= m_pieces.size())
        return NotHandled;
    const Piece& piece = m_pieces[index];
    if (start < 0 || end < start || end > piece.length)
        return NotHandled;
    // The length of the whole block after the insertion replaces the selection. Ordinary typing in
    // a longer block ends at the next test, before any text is copied.
    const qsizetype length = m_content.size() - (end - start) + inserted.size();
    const bool large = inserted.size() > pieceLength;
    if (length > longestShortcut && !inserted.contains(u'\n') && !large)
        return NotHandled; // neither a shortcut nor a split: the field types it itself
    const QString old = pieceText(index);
    QString edited;
    edited.reserve(old.size() - (end - start) + inserted.size());
    edited.append(QStringView(old).left(start));
    edited.append(inserted);
    edited.append(QStringView(old).mid(end));
    const int cursor = int(piece.start + start + inserted.size());
    // The edit is tried on a separate value, so if the editor declines it m_content is unchanged
    // and the field can still insert the text itself.
    const BlockText text = m_content.withPiece(index, edited);
    if (m_controller->textChangeRestructures(m_blockId, text)) {
        m_controller->handleTextChange(m_blockId, text, cursor);
        return Restructured;
    }
    if (!large)
        return NotHandled;
    // A long paste: the piece it went into is cut anew.
    recut(index, 1, edited);
    store(cursor);
    return Stored;
}

// Returns the caret's new position in the whole text, or -1 when there is no neighbour on that
// side. A single piece returns before pieces() is read.
int BlockTextPieces::join(int index, bool before)
{
    if (index < 0 || index >= m_pieces.size())
        return -1;
    const int first = before ? index - 1 : index;
    if (first < 0 || first + 1 >= m_pieces.size())
        return -1;
    const BlockText::Piece a = m_content.pieces()[first];
    const BlockText::Piece b = m_content.pieces()[first + 1];
    QString left = a.text;
    QString right = b.text;
    // The separator between them goes; where there is none, the character before
    // (Backspace) or after (Delete) the boundary, a surrogate pair whole.
    if (!a.separator && before && !left.isEmpty()) {
        // Where a long word was cut without a separator, the key must still delete something:
        // Backspace between "ab" and "cd" leaves "acd" with the caret after "a".
        const bool pair
            = left.size() >= 2 && left.back().isLowSurrogate() && left[left.size() - 2].isHighSurrogate();
        left.chop(pair ? 2 : 1);
    } else if (!a.separator && !before && !right.isEmpty()) {
        const bool pair = right.size() >= 2 && right[0].isHighSurrogate() && right[1].isLowSurrogate();
        right.remove(0, pair ? 2 : 1);
    }
    const int at = int(m_pieces[first].start + left.size());
    // The joined text may be too long for one piece and be cut again elsewhere, which is why the
    // caret is given as a position in the block and not in a piece.
    recut(first, 2, left + right);
    store(at);
    return at;
}

int BlockTextPieces::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_pieces.size());
}

QVariant BlockTextPieces::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != TextRole)
        return {};
    return pieceText(index.row());
}

QHash<int, QByteArray> BlockTextPieces::roleNames() const
{
    return {{TextRole, "pieceText"}};
}

int BlockTextPieces::keyAction(int index, int key, int modifiers, const QString& text, int position,
    int selectionStart, int selectionEnd, int pieceLength, bool composing, bool onFirstLine,
    bool onLastLine) const
{
    // Designated initialisers must follow the order of the fields in Caret. The piece's length
    // comes from the caller, while blockEmpty looks at the whole block, so an empty piece among
    // others does not count as an empty block.
    const BlockTextKeys::Caret caret {
        .position = position,
        .selectionStart = selectionStart,
        .selectionEnd = selectionEnd,
        .pieceLength = pieceLength,
        .pieceIndex = index,
        .pieceCount = count(),
        .blockEmpty = length() == 0,
        .composing = composing,
        .onFirstLine = onFirstLine,
        .onLastLine = onLastLine,
    };
    return BlockTextKeys::decide(key, Qt::KeyboardModifiers(modifiers), text, caret);
}
