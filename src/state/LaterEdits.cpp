// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LaterEdits.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace LaterEdits {

namespace {

bool sameTodos(const std::optional<QList<TodoItem>>& a, const std::optional<QList<TodoItem>>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a || a->constData() == b->constData())
        return true;
    return std::equal(
        a->cbegin(), a->cend(), b->cbegin(), b->cend(), [](const TodoItem& x, const TodoItem& y) {
            return x.id == y.id && x.done == y.done && x.text == y.text;
        });
}

// A record untouched here since the copy: an edit detaches its block list from the
// copy's, so the buffers tell it without reading a block.
bool untouched(const TovraDocument& then, const TovraDocument& now)
{
    return then.blocks.constData() == now.blocks.constData() && then.blocks.size() == now.blocks.size()
        && then.space == now.space && then.createdAt == now.createdAt && then.updatedAt == now.updatedAt
        && then.isPinned == now.isPinned && then.isArchived == now.isArchived;
}

QHash<QUuid, qsizetype> indexById(const QList<TovraDocument>& documents)
{
    QHash<QUuid, qsizetype> index;
    index.reserve(documents.size());
    for (qsizetype i = 0; i < documents.size(); ++i)
        index.insert(documents[i].id, i);
    return index;
}

// The document as merged, with this side's edits since `then` carried onto it: the
// merge's own rules, `then` as the base, this side now as ours and the merged record
// as theirs, so its conflicts look like any other.
void carryOverDocument(TovraDocument& merged, QList<StoreMerge::Conflict>& conflicts,
    const TovraDocument& then, const TovraDocument& now)
{
    StoreMerge::Result again = StoreMerge::merge({then}, {now}, {merged});
    if (again.documents.size() != 1)
        return;
    merged = std::move(again.documents.first());
    conflicts.append(again.conflicts);
}

} // namespace

bool sameBlock(const Block& a, const Block& b)
{
    return a.id == b.id && a.type == b.type && a.content == b.content && a.imageData == b.imageData
        && a.isFullWidth == b.isFullWidth && a.bannerTitle == b.bannerTitle && sameTodos(a.todos, b.todos);
}

void carryOver(QList<TovraDocument>& merged, QList<StoreMerge::Conflict>& conflicts,
    const QList<TovraDocument>& mergedOurs, const QList<TovraDocument>& current)
{
    // The usual case: the same records in the same order, a few of them edited since
    // (typing), found in one pass over the list without hashing thousands of ids.
    bool aligned = mergedOurs.size() == current.size();
    for (qsizetype i = 0; aligned && i < current.size(); ++i)
        aligned = current[i].id == mergedOurs[i].id;
    std::optional<QHash<QUuid, qsizetype>> inMergedById;
    const auto inMerged = [&](const QUuid& id, qsizetype guess) {
        if (guess >= 0 && guess < merged.size() && merged[guess].id == id)
            return guess;
        if (!inMergedById)
            inMergedById = indexById(merged);
        return inMergedById->value(id, -1);
    };
    if (aligned) {
        for (qsizetype i = 0; i < current.size(); ++i) {
            if (untouched(mergedOurs[i], current[i]))
                continue;
            const qsizetype at = inMerged(current[i].id, i);
            if (at >= 0) {
                carryOverDocument(merged[at], conflicts, mergedOurs[i], current[i]);
            } else {
                // Changed here and deleted there: kept.
                merged.append(current[i]);
                inMergedById.reset();
            }
        }
        return;
    }

    const QHash<QUuid, qsizetype> then = indexById(mergedOurs);
    for (qsizetype i = 0; i < current.size(); ++i) {
        const TovraDocument& document = current[i];
        const qsizetype was = then.value(document.id, -1);
        if (was >= 0 && untouched(mergedOurs[was], document))
            continue;
        const qsizetype at = inMerged(document.id, i);
        if (at < 0) {
            // Made here since the copy, or changed here and deleted there: kept.
            merged.append(document);
            inMergedById.reset();
        } else if (was < 0) {
            merged[at] = document;
        } else {
            carryOverDocument(merged[at], conflicts, mergedOurs[was], document);
        }
    }
    const QHash<QUuid, qsizetype> now = indexById(current);
    QList<qsizetype> gone; // merged records deleted here since
    for (qsizetype i = 0; i < mergedOurs.size(); ++i) {
        const TovraDocument& document = mergedOurs[i];
        if (now.contains(document.id))
            continue;
        const qsizetype at = inMerged(document.id, i);
        if (at < 0)
            continue;
        // Deleted here since the copy: gone, unless theirs changed it.
        if (untouched(document, merged[at])
            || std::equal(document.blocks.cbegin(), document.blocks.cend(), merged[at].blocks.cbegin(),
                merged[at].blocks.cend(), sameBlock))
            gone.append(at);
    }
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (const qsizetype at : std::as_const(gone))
        merged.removeAt(at);
}

} // namespace LaterEdits
