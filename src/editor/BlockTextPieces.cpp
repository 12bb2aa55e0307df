/*
 * Holds a block's whole text in one string with a list of offset ranges over it, and serves the
 * ranges as model rows. Text from the block model enters through setContent, which recuts the
 * ranges and announces the rows. Typing runs the other way: pieceEdited, handOver and join build
 * the block's new text and bring it to the controller, mainly through store. An ordinary edit just
 * shifts the ranges and announces no row. Recutting has to follow the assignment of m_content,
 * since rows are read from it.
 */
#include "BlockTextPieces.h"

#include "BlockListModel.h"
#include "EditorController.h"

namespace {
// Copies of one text share their buffer: that is seen without comparing megabytes.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Longest text a shortcut of an empty body block can be ("``` ", "[ ] ").
constexpr qsizetype longestShortcut = 4;
}

BlockTextPieces::BlockTextPieces(QObject* parent)
    : QAbstractListModel(parent)
{
}

// With length 10, "aaaa\nbbbbbbbbb" (14 characters) gives {0, 4} and {5, 9}; the line feed at 4
// lies between them.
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
        // Also true for a line feed at start itself, which would otherwise make an empty piece.
        if (cut <= start) {
            // The search goes at most length characters further, which bounds a piece to about
            // twice length. With length 10 and the first space at 13, the piece is 13 characters
            // long.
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
        // Reached when stepping over a surrogate pair lands on the end of the text; stopping here
        // avoids an empty last piece.
        if (cut >= size)
            break;
        pieces.append(Piece {start, cut - start});
        start = cut + separator;
    }
    // Empty when the last separator was the text's final character: "abcd\n" with length 4 gives
    // {0, 4} and {5, 0}, which leaves a place for the caret after the line feed.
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
    disconnect(std::exchange(m_blocksChanged, {}));
    if (!m_controller)
        return;
    BlockListModel* blocks = m_controller->blocks();
    m_blocksChanged = connect(blocks, &QAbstractItemModel::dataChanged, this,
        [this, blocks](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            // An empty role list means in Qt that any role may have changed, so it counts as a
            // content change.
            if (!roles.isEmpty() && !roles.contains(BlockListModel::ContentRole))
                return;
            const QUuid id = idFromText(m_blockId);
            for (int row = first.row(); row <= last.row() && row < blocks->blocks().size(); ++row) {
                if (blocks->blocks()[row].id == id)
                    setContent(blocks->blocks()[row].content);
            }
        });
    // The connection reports later changes only, so the current text is fetched once here.
    takeStoredText();
}

void BlockTextPieces::takeStoredText()
{
    if (m_controller && !m_blockId.isEmpty())
        setContent(m_controller->storedText(m_blockId));
}

void BlockTextPieces::setContent(const QString& content)
{
    if (sameText(content, m_content)) {
        m_content = content; // one buffer with the stored text again
        return;
    }
    m_content = content;
    repiece();
    Q_EMIT contentChanged();
}

// Surplus rows are removed first, shared ones rewritten next and new ones inserted last, so each
// announcement fits the row count at that moment. Going from 3 pieces to 2 removes row 2, then
// reports rows 0 to 1 as changed.
void BlockTextPieces::repiece()
{
    const QList<Piece> pieces = split(m_content);
    const int before = int(m_pieces.size());
    const int after = int(pieces.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_pieces.resize(after);
        endRemoveRows();
    }
    const int common = std::min(before, after);
    for (int i = 0; i < common; ++i)
        m_pieces[i] = pieces[i];
    // Each field compares its text with the new one and keeps its caret when equal.
    if (common > 0)
        Q_EMIT dataChanged(index(0), index(common - 1), {TextRole});
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_pieces = pieces;
        endInsertRows();
    }
    if (after != before)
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

int BlockTextPieces::pieceAt(int position) const
{
    if (position < 0)
        return int(m_pieces.size()) - 1;
    // Searching from the back finds the last piece starting at or before position: with {0, 4} and
    // {5, 9}, 4 gives piece 0 and 5 gives piece 1. Positions past the end give the last piece.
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
    const Piece& piece = m_pieces[index];
    if (piece.start == 0 && piece.length == m_content.size())
        return m_content;
    return m_content.mid(piece.start, piece.length);
}

void BlockTextPieces::store(QString text, int cursor)
{
    // Set before the controller is called, so a notice that brings the same text back is found
    // equal in setContent and announces no rows.
    m_content = std::move(text);
    if (m_controller) {
        m_controller->handleTextChange(m_blockId, m_content, cursor);
        // Read back to share the stored buffer. Handling the change may have altered the text, so
        // only an equal one is taken.
        const QString stored = m_controller->storedText(m_blockId);
        if (sameText(stored, m_content))
            m_content = stored;
    }
    Q_EMIT contentChanged();
}

void BlockTextPieces::pieceEdited(int index, const QString& text, int cursor)
{
    if (index < 0 || index >= m_pieces.size())
        return;
    const Piece piece = m_pieces[index];
    const qsizetype delta = text.size() - piece.length;
    QString updated;
    if (m_pieces.size() == 1) {
        updated = text;
    } else {
        updated.reserve(m_content.size() + delta);
        updated.append(QStringView(m_content).left(piece.start));
        updated.append(text);
        updated.append(QStringView(m_content).mid(piece.start + piece.length));
    }
    // The fields already show the edit: only the places of the pieces move.
    m_pieces[index].length += delta;
    // One character typed in the first of {0, 4}, {5, 9} gives {0, 5}, {6, 9}. Nothing is recut
    // here, so a piece can outgrow pieceLength until the next repiece.
    for (qsizetype i = index + 1; i < m_pieces.size(); ++i)
        m_pieces[i].start += delta;
    store(std::move(updated), int(piece.start) + cursor);
}

int BlockTextPieces::handOver(int index, int start, int end, const QString& inserted)
{
    if (!m_controller || index < 0 || index >= m_pieces.size())
        return NotHandled;
    const Piece& piece = m_pieces[index];
    if (start < 0 || end < start || end > piece.length)
        return NotHandled;
    // The length the whole block would have: a third "`" after "``" makes 3, so the controller is
    // asked; "f" after "abcde" makes 6 and is left to the field.
    const qsizetype length = m_content.size() - (end - start) + inserted.size();
    const bool large = inserted.size() > pieceLength;
    if (length > longestShortcut && !inserted.contains(u'\n') && !large)
        return NotHandled; // neither a shortcut nor a split: the field types it itself
    const qsizetype from = piece.start + start;
    QString text;
    text.reserve(length);
    text.append(QStringView(m_content).left(from));
    text.append(inserted);
    text.append(QStringView(m_content).mid(piece.start + end));
    const int cursor = int(from + inserted.size());
    if (m_controller->textChangeRestructures(m_blockId, text)) {
        m_controller->handleTextChange(m_blockId, text, cursor);
        return Restructured;
    }
    if (!large)
        return NotHandled;
    store(std::move(text), cursor);
    repiece();
    return Stored;
}

int BlockTextPieces::join(int index, bool before)
{
    if (index < 0 || index >= m_pieces.size())
        return -1;
    const Piece& piece = m_pieces[index];
    // With {0, 4} and {5, 9}, Backspace in piece 1 and Delete in piece 0 both give 4. Backspace in
    // the first piece gives -1 and Delete in the last gives the text's size; both are refused
    // below.
    const qsizetype at = before ? piece.start - 1 : piece.start + piece.length;
    if (at < 0 || at >= m_content.size())
        return -1;
    QString text = m_content;
    text.remove(at, 1);
    store(std::move(text), int(at));
    // The joined text may again be too long for one piece and be cut elsewhere, so the caret is
    // returned as a position in the block.
    repiece();
    return int(at);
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
