// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MergeMarks.h"

#include "AppState.h"
#include "BlockListModel.h"

// Remembers, per document, the pairs of blocks a merge reported, each with copies of both blocks
// as they stood then. onMerged() adds pairs, while later changes to a document or its removal take
// them away through dropPairs(). m_pairs and m_order must name the same documents, so an emptied
// document leaves both together. Views learn of changes through marksChanged() and then ask mark()
// again.
MergeMarks* MergeMarks::of(AppState* state)
{
    if (!state)
        return nullptr;
    if (auto* existing = state->findChild<MergeMarks*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    // The constructor makes the object a child of state, which is how the next call finds it and
    // how it gets deleted.
    return new MergeMarks(state);
}

MergeMarks::MergeMarks(AppState* state)
    : QObject(state)
    , m_state(state)
{
    connect(state, &AppState::mergedFromElsewhere, this, &MergeMarks::onMerged);
    connect(state, &AppState::documentChanged, this, &MergeMarks::onDocumentChanged);
    connect(state, &AppState::documentRemoved, this, &MergeMarks::onDocumentRemoved);
}

MergeMarks::Mark MergeMarks::mark(const QUuid& documentId, const QUuid& blockId) const
{
    const auto pairs = m_pairs.constFind(documentId);
    if (pairs == m_pairs.cend())
        return Mark::None;
    for (const Pair& pair : *pairs) {
        if (pair.conflict.ourBlockId == blockId)
            return Mark::Ours;
        if (pair.conflict.theirBlockId == blockId)
            return Mark::Theirs;
    }
    return Mark::None;
}

// Walks m_order because a QHash has no dependable order. Pairs come out grouped by document:
// reported for A, B, A, they are listed A, A, B.
QList<StoreMerge::Conflict> MergeMarks::conflicts() const
{
    QList<StoreMerge::Conflict> result;
    for (const QUuid& documentId : m_order) {
        for (const Pair& pair : m_pairs.value(documentId))
            result.append(pair.conflict);
    }
    return result;
}

void MergeMarks::onMerged(const QList<StoreMerge::Conflict>& conflicts)
{
    if (!m_state)
        return;
    QHash<QUuid, QList<QUuid>> marked;
    for (const StoreMerge::Conflict& conflict : conflicts) {
        const TovraDocument* document = m_state->documentById(conflict.documentId);
        const int ours = document ? document->indexOfBlock(conflict.ourBlockId) : -1;
        const int theirs = document ? document->indexOfBlock(conflict.theirBlockId) : -1;
        // Both blocks must be present, since their indexes are used below to copy them.
        if (ours < 0 || theirs < 0)
            continue;
        // A block marked by an earlier merge takes the newer pair.
        dropPairs(conflict.documentId, [&](const Pair& pair) {
            return pair.conflict.ourBlockId == conflict.ourBlockId
                || pair.conflict.theirBlockId == conflict.theirBlockId;
        });
        // Checked after dropPairs(), which may have removed the document's last pair and its place
        // in m_order; the document then joins again at the end.
        if (!m_pairs.contains(conflict.documentId))
            m_order.append(conflict.documentId);
        m_pairs[conflict.documentId].append(
            Pair {conflict, document->blocks[ours], document->blocks[theirs]});
        marked[conflict.documentId] << conflict.ourBlockId << conflict.theirBlockId;
    }
    // Told once per document, after the new pairs are all stored, so a listener that asks mark()
    // gets the final answer.
    for (auto it = marked.cbegin(); it != marked.cend(); ++it)
        Q_EMIT marksChanged(it.key(), it.value());
}

void MergeMarks::onDocumentChanged(const QUuid& documentId)
{
    // Typing in a document without marks, the usual case, costs this lookup alone.
    if (!m_state || !m_pairs.contains(documentId))
        return;
    const TovraDocument* document = m_state->documentById(documentId);
    if (!document)
        return;
    // Typing names its block: only a pair holding it can have been edited.
    const std::optional<int> typed = m_state->contentOnlyChange(documentId);
    // An index past the end of the blocks gives a null id instead of an access out of range.
    const QUuid typedId = typed && *typed < document->blocks.size() ? document->blocks[*typed].id : QUuid();
    // Blocks are looked up by id, so one that merely moved to another index is still found and
    // compared with its copy from the merge.
    const auto editedOrGone = [document](const Block& marked) {
        const int at = document->indexOfBlock(marked.id);
        return at < 0 || !BlockListModel::sameBlock(document->blocks[at], marked);
    };
    dropPairs(documentId, [&](const Pair& pair) {
        // Here the id alone decides and no content is compared, so typing that ends in the same
        // text still drops the pair.
        if (typed)
            return pair.ours.id == typedId || pair.theirs.id == typedId;
        // A change to either block ends the whole pair, and the untouched one loses its mark too.
        return editedOrGone(pair.ours) || editedOrGone(pair.theirs);
    });
}

void MergeMarks::onDocumentRemoved(const QUuid& documentId)
{
    dropPairs(documentId, [](const Pair&) { return true; });
}

// The predicate picks the pairs to remove. Both ids of each are collected as it goes, so dropping
// one pair of three signals two blocks and keeps the other two pairs.
template <typename Edited> void MergeMarks::dropPairs(const QUuid& documentId, Edited edited)
{
    const auto pairs = m_pairs.find(documentId);
    if (pairs == m_pairs.end())
        return;
    QList<QUuid> unmarked;
    pairs->removeIf([&](const Pair& pair) {
        if (!edited(pair))
            return false;
        unmarked << pair.conflict.ourBlockId << pair.conflict.theirBlockId;
        return true;
    });
    // An empty list must not stay behind, because hasMarks() and onDocumentChanged() take the mere
    // presence of the key to mean there are marks.
    if (pairs->isEmpty()) {
        m_pairs.erase(pairs);
        m_order.removeAll(documentId);
    }
    // Emitted last, when the maps are settled and the iterator is no longer needed; a slot may
    // then read or change the marks.
    if (!unmarked.isEmpty())
        Q_EMIT marksChanged(documentId, unmarked);
}
