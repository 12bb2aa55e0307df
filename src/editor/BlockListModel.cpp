// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockListModel.h"

namespace {
// Copies of a block share their strings; comparing the buffers first keeps a
// keystroke on a long document from comparing every block's text.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// A block's text: the pieces a long one shares with its last version are not read.
bool sameText(const BlockText& a, const BlockText& b)
{
    return a == b;
}

bool sameOptionalText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // A missing text and an empty one differ here, unlike in the title comparison of changedRoles.
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameText(*a, *b);
}

bool sameTodos(const std::optional<QList<TodoItem>>& a, const std::optional<QList<TodoItem>>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Either both are missing, or both share one buffer and no item needs reading.
    if (!a || a->constData() == b->constData())
        return true;
    if (a->size() != b->size())
        return false;
    // Items are compared by position, so the same items in another order count as a change.
    for (qsizetype i = 0; i < a->size(); ++i) {
        const TodoItem& x = a->at(i);
        const TodoItem& y = b->at(i);
        if (x.id != y.id || x.done != y.done || !sameText(x.text, y.text))
            return false;
    }
    return true;
}
}

BlockListModel::BlockListModel(QObject* parent)
    : KeyedListModel(parent)
{
}

QList<int> BlockListModel::changedRoles(const Block& before, const Block& after)
{
    // The text first: a field that shows a converted block takes its new text
    // before its new look.
    QList<int> roles;
    if (!sameText(before.content, after.content))
        roles.append(ContentRole);
    if (before.type != after.type)
        roles.append(BlockTypeRole);
    // A first picture or a removed one changes both this role and the revision; replacing one
    // picture with another changes the revision alone.
    if (before.imageData.has_value() != after.imageData.has_value())
        roles.append(HasImageDataRole);
    if (before.imageData != after.imageData)
        roles.append(ImageRevisionRole);
    if (before.fullWidth() != after.fullWidth())
        roles.append(IsFullWidthRole);
    // Compared as data returns it: a title going from missing to empty looks the same to the view,
    // so no role is announced, though sameBlock tells the two apart.
    if (!sameText(before.bannerTitle.value_or(QString()), after.bannerTitle.value_or(QString())))
        roles.append(BannerTitleRole);
    if (!sameTodos(before.todos, after.todos))
        roles.append(TodosRole);
    return roles;
}

bool BlockListModel::sameBlock(const Block& a, const Block& b)
{
    // Compares what is stored, where changedRoles compares what is shown. Two versions can
    // therefore differ here and still have no role to announce.
    return a.id == b.id && a.type == b.type && sameText(a.content, b.content) && a.imageData == b.imageData
        && a.isFullWidth == b.isFullWidth && sameOptionalText(a.bannerTitle, b.bannerTitle)
        && sameTodos(a.todos, b.todos);
}

void BlockListModel::setBlocks(const QList<Block>& blocks)
{
    // The id tells which row is which, sameBlock whether its content differs, and announce reports
    // the difference.
    followRows(
        m_blocks, blocks, [](const Block& block) { return block.id; }, &BlockListModel::sameBlock,
        [this](int row, const Block& before, const Block& after) { announce(row, before, after); });
}

bool BlockListModel::updateRow(int row, const Block& block)
{
    // Read through as_const, since a plain index would detach a list shared with the document and
    // copy it just to look.
    if (row < 0 || row >= m_blocks.size() || std::as_const(m_blocks)[row].id != block.id)
        return false;
    if (sameBlock(std::as_const(m_blocks)[row], block))
        return true;
    // Kept as a copy because the row is overwritten next. The new block has to be in place before
    // announce, as views call data while they handle the signal.
    const Block before = std::as_const(m_blocks)[row];
    m_blocks[row] = block;
    announce(row, before, std::as_const(m_blocks)[row]);
    return true;
}

bool BlockListModel::replaceRows(int first, int count, const QList<Block>& blocks, int nextCount)
{
    const qsizetype rows = m_blocks.size();
    // The last test wants as many rows outside the run on both sides. Splitting row 2 of 5 has
    // first 2, count 1, nextCount 2 and 6 blocks: 5 - 1 = 6 - 2. Subtracting instead of adding
    // keeps large arguments from overflowing an int.
    if (first < 0 || count < 0 || nextCount < 0 || first > rows - count || first > blocks.size() - nextCount
        || rows - count != blocks.size() - nextCount)
        return false;
    // The rows on either side of the run must be the blocks there now.
    const auto sameIdAt
        = [&](qsizetype row, qsizetype index) { return std::as_const(m_blocks)[row].id == blocks[index].id; };
    // Only the two neighbours are checked; that the rows further out are unchanged is up to the
    // caller. In the example above, row 1 must be block 1 and row 3 must be block 4. A run at
    // either end has no neighbour there to check.
    if ((first > 0 && !sameIdAt(first - 1, first - 1))
        || (first + count < rows && !sameIdAt(first + count, first + nextCount)))
        return false;
    followRun(
        m_blocks, first, count, blocks, nextCount, [](const Block& block) { return block.id; },
        &BlockListModel::sameBlock,
        [this](int row, const Block& before, const Block& after) { announce(row, before, after); });
    return true;
}

void BlockListModel::setMarks(const MergeMarks* marks, const QUuid& documentId)
{
    if (m_marks == marks && m_marksDocument == documentId)
        return;
    m_marks = marks;
    m_marksDocument = documentId;
    // A new source can change the mark of any row, so the whole range is announced, but for this
    // role only. An empty list has no last row to name.
    if (!m_blocks.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_blocks.size()) - 1), {MergeMarkRole});
}

void BlockListModel::marksChanged(const QList<QUuid>& blockIds)
{
    for (const QUuid& id : blockIds) {
        // Blocks that are not among the rows are skipped.
        const int row = rowOf(id);
        if (row >= 0)
            announceRoles(row, {MergeMarkRole});
    }
}

void BlockListModel::announce(int row, const Block& before, const Block& after)
{
    const QList<int> roles = changedRoles(before, after);
    // Counted before the signal, so that a view asking for the role in response already gets the
    // new number. The count is kept by block id and so follows the block when its row moves.
    if (roles.contains(ImageRevisionRole))
        ++m_imageRevisions[after.id];
    announceRoles(row, roles);
}

int BlockListModel::rowOf(const QUuid& blockId) const
{
    // Rows may have moved or gone since the last search, so the remembered one is used only if it
    // still exists and still holds this id.
    if (m_lastRow < m_blocks.size() && m_blocks[m_lastRow].id == blockId)
        return m_lastRow;
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].id == blockId) {
            m_lastRow = int(i);
            return int(i);
        }
    }
    return -1;
}

int BlockListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QVariant BlockListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Block& block = m_blocks[index.row()];
    switch (role) {
    case BlockIdRole:
        return idText(block.id);
    case BlockTypeRole:
        return QVariant::fromValue(block.type);
    case ContentRole:
        return block.content.toString();
    case HasImageDataRole:
        return block.imageData.has_value();
    case IsFullWidthRole:
        return block.fullWidth();
    case BannerTitleRole:
        return block.bannerTitle.value_or(QString());
    case TodosRole:
        return QVariant::fromValue(block.todos.value_or(QList<TodoItem> {}));
    case ImageRevisionRole:
        // Zero for a block whose picture has not changed since this model first held it.
        return m_imageRevisions.value(block.id);
    case MergeMarkRole:
        // The QPointer turns null when the marks object is destroyed, and the rows then read as
        // unmarked.
        return int(m_marks ? m_marks->mark(m_marksDocument, block.id) : MergeMarks::Mark::None);
    default:
        return {};
    }
}

QHash<int, QByteArray> BlockListModel::roleNames() const
{
    // These are the names QML delegates bind to, so renaming one means changing the delegates too.
    return {
        {BlockIdRole, "blockId"},
        {BlockTypeRole, "blockType"},
        {ContentRole, "content"},
        {HasImageDataRole, "hasImageData"},
        {IsFullWidthRole, "isFullWidth"},
        {BannerTitleRole, "bannerTitle"},
        {TodosRole, "todos"},
        {ImageRevisionRole, "imageRevision"},
        {MergeMarkRole, "mergeMark"},
    };
}
