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

qsizetype indexOfBlock(const QList<Block>& blocks, const QUuid& id)
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (blocks[i].id == id)
            return i;
    }
    return -1;
}

// The document as merged, with this side's edits since `then` carried onto it.
void carryOverDocument(TovraDocument& merged, QList<StoreMerge::Conflict>& conflicts,
    const TovraDocument& then, const TovraDocument& now)
{
    if (now.isPinned != then.isPinned)
        merged.isPinned = now.isPinned;
    if (now.isArchived != then.isArchived)
        merged.isArchived = now.isArchived;
    if (now.space != then.space)
        merged.space = now.space;
    if (now.updatedAt && (!merged.updatedAt || *now.updatedAt > *merged.updatedAt))
        merged.updatedAt = now.updatedAt;

    QHash<QUuid, const Block*> before;
    before.reserve(then.blocks.size());
    for (const Block& block : then.blocks)
        before.insert(block.id, &block);
    QList<Block>& blocks = merged.blocks;

    for (qsizetype k = 0; k < now.blocks.size(); ++k) {
        const Block& block = now.blocks[k];
        const Block* old = before.value(block.id);
        if (old && sameBlock(*old, block))
            continue;
        const qsizetype at = indexOfBlock(blocks, block.id);
        if (at >= 0) {
            if (!old || sameBlock(blocks[at], *old)) {
                blocks[at] = block;
            } else {
                // Changed on both sides: ours stays in place, theirs follows as a new block.
                Block theirs = blocks[at];
                theirs.id = QUuid::createUuid();
                blocks[at] = block;
                blocks.insert(at + 1, theirs);
                conflicts.append({merged.id, block.id, theirs.id});
            }
            continue;
        }
        // Added here, or changed here and gone there: after the block it follows here.
        qsizetype after = -1;
        for (qsizetype p = k - 1; p >= 0 && after < 0; --p)
            after = indexOfBlock(blocks, now.blocks[p].id);
        blocks.insert(after + 1, block);
    }
    // Deleted here since: gone, unless theirs changed it.
    for (const Block& block : then.blocks) {
        if (indexOfBlock(now.blocks, block.id) >= 0)
            continue;
        const qsizetype at = indexOfBlock(blocks, block.id);
        if (at >= 0 && sameBlock(blocks[at], block))
            blocks.removeAt(at);
    }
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
