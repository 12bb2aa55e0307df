// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TaskList.h"

#include "TextTrim.h"

namespace TaskList {

// Flattens the sticky blocks of documents into entries, groups and a count, and edits single items
// by value. Each edit works on its own copy of the document and hands that copy back, so nothing
// is stored until the caller does so. Items are addressed by block id and item id, which lets an
// edit find its target in whatever document it is given.
QList<Entry> entriesOf(const TovraDocument& document)
{
    QList<Entry> entries;
    for (const Block& block : document.blocks) {
        if (block.type != BlockType::Sticky || !block.todos)
            continue;
        for (const TodoItem& item : *block.todos)
            entries.append({block.id, item});
    }
    return entries;
}

QList<Group> todosByDoc(const QList<TovraDocument>& documents)
{
    QList<Group> groups;
    for (const TovraDocument& document : documents) {
        QList<Entry> entries = entriesOf(document);
        if (!entries.isEmpty())
            groups.append({document.id, document.title(), std::move(entries)});
    }
    return groups;
}

int pendingCount(const QList<Group>& groups)
{
    int pending = 0;
    for (const Group& group : groups) {
        for (const Entry& entry : group.entries)
            pending += entry.item.done ? 0 : 1;
    }
    return pending;
}

std::optional<TovraDocument> toggleTodo(TovraDocument document, const QUuid& blockId, const QUuid& itemId)
{
    const int index = document.indexOfBlock(blockId);
    if (index < 0 || !document.blocks[index].todos)
        return std::nullopt;
    // A reference into the by-value parameter: the flip lands in the copy that is returned, not in
    // the caller's document.
    QList<TodoItem>& todos = *document.blocks[index].todos;
    for (TodoItem& item : todos) {
        if (item.id == itemId) {
            item.done = !item.done;
            return document;
        }
    }
    return std::nullopt;
}

std::optional<TovraDocument> deleteTodo(TovraDocument document, const QUuid& blockId, const QUuid& itemId)
{
    const int index = document.indexOfBlock(blockId);
    if (index < 0)
        return std::nullopt;
    // Bound by reference so that the removal reaches the block itself; a block without a list
    // passes through unchanged.
    if (std::optional<QList<TodoItem>>& todos = document.blocks[index].todos)
        todos->removeIf([&itemId](const TodoItem& item) { return item.id == itemId; });
    return document;
}

TovraDocument addQuickTask(TovraDocument document, const QString& text)
{
    const TodoItem item = TodoItem::make(text);
    for (Block& block : document.blocks) {
        if (block.type == BlockType::Sticky) {
            if (block.todos)
                block.todos->append(item);
            else
                block.todos = QList<TodoItem> {item};
            // Stops at the first sticky block; going on would append the same item to the later
            // ones too.
            return document;
        }
    }
    Block card = Block::make(BlockType::Sticky);
    card.todos = QList<TodoItem> {item};
    document.blocks.append(card);
    return document;
}

bool isSubmittable(const QString& text)
{
    // Trimming serves this test alone: addQuickTask stores the text it is given untrimmed.
    return !trimmedSpacesTabs(text).isEmpty();
}

} // namespace TaskList
