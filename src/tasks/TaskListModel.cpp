// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TaskListModel.h"

#include "IdText.h"

#include <QHash>

#include <algorithm>

// Keeps a flat list of rows in step with the documents of an AppState. A change signal leads to a
// freshly built list, which applyRows brings into m_rows before the counts are taken from it. For
// a changed document, cheaper checks come first and skip that rebuild when its rows cannot differ.
// Edits run the other way, through the TaskList functions into updateDocument, and touch no row
// themselves.
TaskListModel::TaskListModel(AppState* appState, QObject* parent)
    : KeyedListModel(parent)
    , m_appState(appState)
{
    if (m_appState) {
        connect(m_appState, &AppState::documentChanged, this, &TaskListModel::onDocumentChanged);
        connect(m_appState, &AppState::documentInserted, this, &TaskListModel::onDocumentChanged);
        connect(m_appState, &AppState::documentRemoved, this, &TaskListModel::refresh);
    }
    // Assigned directly because no view can be attached during construction; later changes to the
    // set of rows go through applyRows, so that views are told.
    m_rows = allRows();
    updateCounts();
}

QList<TaskListModel::Row> TaskListModel::rowsOf(const TovraDocument& document)
{
    const QList<TaskList::Entry> entries = TaskList::entriesOf(document);
    QList<Row> rows;
    if (entries.isEmpty())
        return rows;
    rows.reserve(entries.size() + 1);
    // The empty block id is what isTitle() tests for. A document with two items thus gives three
    // rows, the title first.
    rows.append({document.id, {}, {}, 0, document.title().toUpper(), false});
    QHash<std::pair<QUuid, QUuid>, int> seen;
    for (const TaskList::Entry& entry : entries) {
        // The first item with this pair of ids gets 0, the next one 1, so keys stay distinct even
        // when ids repeat.
        const int occurrence = seen[{entry.blockId, entry.item.id}]++;
        const QString text = entry.item.text.isEmpty() ? QStringLiteral("...") : entry.item.text;
        rows.append({document.id, entry.blockId, entry.item.id, occurrence, text, entry.item.done});
    }
    return rows;
}

QList<TaskListModel::Row> TaskListModel::allRows() const
{
    QList<Row> rows;
    if (!m_appState)
        return rows;
    for (const TovraDocument& document : m_appState->documents())
        rows.append(rowsOf(document));
    return rows;
}

void TaskListModel::onDocumentChanged(const QUuid& id)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(id) : nullptr;
    if (!document) {
        // With no document to compare against, the full rebuild drops whatever rows the id still
        // had.
        refresh();
        return;
    }
    // Typing changes no checklist; in a heading, at most the title above the items.
    const std::optional<int> typed = m_appState->contentOnlyChange(id);
    if (typed && *typed < document->blocks.size() && document->blocks[*typed].type != BlockType::TextLarge)
        return;
    // A run of blocks replaced in place changes the rows only if a checklist or a block
    // that may give the title went or came.
    if (const BlockRun* run = m_appState->changedRun(id);
        run && run->first <= document->blocks.size() - run->count) {
        const auto matters = [](const Block& block) {
            return block.type == BlockType::Sticky || TovraDocument::mayGiveTitle(block);
        };
        // Both sides of the replacement are tested, the blocks recorded in the run and those now
        // in its place. With first 2 and count 3, the range here covers blocks 2 to 4.
        const auto now = document->blocks.cbegin() + run->first;
        if (std::none_of(run->blocks.cbegin(), run->blocks.cend(), matters)
            && std::none_of(now, now + run->count, matters))
            return;
    }
    // allRows appends document by document, so one document's rows are adjacent and [first, end)
    // holds them all. Both bounds equal m_rows.size() when it has none.
    qsizetype first = 0;
    while (first < m_rows.size() && m_rows[first].documentId != id)
        ++first;
    qsizetype end = first;
    while (end < m_rows.size() && m_rows[end].documentId == id)
        ++end;
    if (typed) {
        // The title row leads its range, so it can be patched in place. No item changed, so the
        // counts stand; an empty range has no title to patch.
        if (first < end) {
            const QString title = document->title().toUpper();
            if (m_rows[first].text != title) {
                m_rows[first].text = title;
                announceRoles(int(first), {TextRole});
            }
        }
        return;
    }

    const QList<Row> next = rowsOf(*document);
    const auto same = [](const Row& a, const Row& b) {
        return a.documentId == b.documentId && a.blockId == b.blockId && a.itemId == b.itemId
            && a.occurrence == b.occurrence && a.text == b.text && a.done == b.done;
    };
    // The sizes must be compared first: std::equal reads as many elements of m_rows as next holds
    // and could otherwise run past the end.
    if (next.size() == end - first && std::equal(next.cbegin(), next.cend(), m_rows.cbegin() + first, same))
        return;
    refresh();
}

void TaskListModel::refresh()
{
    applyRows(allRows());
}

void TaskListModel::applyRows(const QList<Row>& next)
{
    followRows(
        m_rows, next,
        [](const Row& row) {
            // Text and done stay out of the key, so an edited item is still the same row and
            // counts as changed, not as replaced.
            return Key {row.documentId, row.blockId, row.itemId, row.occurrence};
        },
        [](const Row& a, const Row& b) { return a.text == b.text && a.done == b.done; },
        [this](int row, const Row& before, const Row& after) {
            announceDifferences(row, before, after, std::pair {&Row::text, int(TextRole)},
                std::pair {&Row::done, int(DoneRole)});
        });
    updateCounts();
}

void TaskListModel::updateCounts()
{
    int pending = 0;
    for (const Row& row : std::as_const(m_rows))
        pending += !row.isTitle() && !row.done ? 1 : 0;
    // The member is set before the signal goes out, so a slot that reads the property sees the new
    // value.
    if (pending != m_pendingCount) {
        m_pendingCount = pending;
        Q_EMIT pendingCountChanged();
    }
    // isEmpty() reads m_rows directly, so m_wasEmpty remembers the state last announced. It starts
    // as true, hence a model that begins empty announces nothing.
    if (m_rows.isEmpty() != m_wasEmpty) {
        m_wasEmpty = m_rows.isEmpty();
        Q_EMIT isEmptyChanged();
    }
}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    // Turns away an index outside the current rows before it is used on m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case IsTitleRole:
        return row.isTitle();
    case DocumentIdRole:
        return idText(row.documentId);
    case BlockIdRole:
        return row.isTitle() ? QString() : idText(row.blockId);
    case ItemIdRole:
        return row.isTitle() ? QString() : idText(row.itemId);
    case Qt::DisplayRole:
    case TextRole:
        return row.text;
    case DoneRole:
        return row.done;
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskListModel::roleNames() const
{
    return {
        {IsTitleRole, "isTitle"},
        {DocumentIdRole, "documentId"},
        {BlockIdRole, "blockId"},
        {ItemIdRole, "itemId"},
        {TextRole, "text"},
        {DoneRole, "done"},
    };
}

void TaskListModel::toggleTodo(const QString& documentId, const QString& blockId, const QString& itemId)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(idFromText(documentId)) : nullptr;
    if (!document)
        return;
    // The qualified name is needed to reach the free function, as the plain one would find this
    // method.
    if (std::optional<TovraDocument> changed
        = TaskList::toggleTodo(*document, idFromText(blockId), idFromText(itemId)))
        m_appState->updateDocument(std::move(*changed));
}

void TaskListModel::deleteTodo(const QString& documentId, const QString& blockId, const QString& itemId)
{
    // The row is named by its ids, not its number, so rows that moved in the meantime do not
    // redirect the edit.
    const TovraDocument* document = m_appState ? m_appState->documentById(idFromText(documentId)) : nullptr;
    if (!document)
        return;
    if (std::optional<TovraDocument> changed
        = TaskList::deleteTodo(*document, idFromText(blockId), idFromText(itemId)))
        m_appState->updateDocument(std::move(*changed));
}
