// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The checklist items of every document's checklist cards, and the three edits the
// tasks panel makes to them. Items of other kinds of block never take part.
namespace TaskList {

struct Entry {
    QUuid blockId;
    TodoItem item;
};

struct Group {
    QUuid documentId;
    QString title;
    QList<Entry> entries;
};

// The entries of one document, block by block in order, done ones included.
[[nodiscard]] QList<Entry> entriesOf(const TovraDocument& document);
// One group per document that has at least one entry, in list order.
[[nodiscard]] QList<Group> todosByDoc(const QList<TovraDocument>& documents);
// Entries not yet done, over every group.
[[nodiscard]] int pendingCount(const QList<Group>& groups);

// Each returns the document to store, or nothing when nothing is to be stored.
// The item's `done` flipped; nothing when the block, its list or the item is gone.
[[nodiscard]] std::optional<TovraDocument> toggleTodo(
    TovraDocument document, const QUuid& blockId, const QUuid& itemId);
// Every item with that id removed from the block; the list stays, even empty. The
// document is stored when the block exists, whether or not an item went.
[[nodiscard]] std::optional<TovraDocument> deleteTodo(
    TovraDocument document, const QUuid& blockId, const QUuid& itemId);
// A new item with exactly this text at the end of the first checklist card, or in a
// new card at the end of the document when it has none.
[[nodiscard]] TovraDocument addQuickTask(TovraDocument document, const QString& text);

// Whether the quick-add field's text adds a task: something besides spaces and tabs.
[[nodiscard]] bool isSubmittable(const QString& text);

} // namespace TaskList
