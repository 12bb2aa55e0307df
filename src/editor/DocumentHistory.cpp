// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentHistory.h"

#include "BlockListModel.h"

#include <QSet>

#include <algorithm>

namespace {
// Charged to each entry on top of its text or blocks, so steps that hold almost nothing still
// count towards maxBytes.
constexpr qint64 entryOverhead = 128;

qint64 textBytes(const QString& text)
{
    return qint64(text.size()) * qint64(sizeof(QChar));
}

// A long text in pieces shares most of them with its neighbours; counted whole,
// as if it shared none.
qint64 textBytes(const BlockText& text)
{
    return qint64(text.size()) * qint64(sizeof(QChar));
}

// Where the caret goes when `restored` replaces `current` in a block: after the
// part that differs, so undoing typed text leaves it where the typing began and
// undoing a deletion leaves it after the text that came back.
int caretAfterDifference(const BlockText& restored, const BlockText& current)
{
    const qsizetype shorter = std::min(restored.size(), current.size());
    const qsizetype prefix = BlockText::commonPrefix(restored, current);
    const qsizetype suffix = BlockText::commonSuffix(restored, current, shorter - prefix);
    return int(restored.size() - suffix);
}

// Whether two blocks hold the same buffers of everything heldBytes counts.
bool sameBuffers(const Block& a, const Block& b)
{
    const auto image
        = [](const Block& block) { return block.imageData ? block.imageData->identity() : nullptr; };
    const auto todos = [](const Block& block) { return block.todos ? block.todos->constData() : nullptr; };
    return a.content.identity() == b.content.identity() && image(a) == image(b) && todos(a) == todos(b);
}

// What `state` holds that `neighbour` does not share: its block array, and the
// text, checklists and pictures that are not the neighbour's own buffers. A change
// touches a run of blocks: those before and after it, the same blocks in both, are
// passed over by comparing them in place, and only the run is looked up among the
// neighbour's (a block of the run that shares a buffer with one outside the
// neighbour's run is counted, as if it shared none).
qint64 heldBytes(const TovraDocument& state, const TovraDocument& neighbour)
{
    if (state.blocks.constData() == neighbour.blocks.constData())
        return 0;
    const QList<Block>& held = state.blocks;
    const QList<Block>& other = neighbour.blocks;
    qsizetype prefix = 0;
    while (prefix < held.size() && prefix < other.size() && sameBuffers(held[prefix], other[prefix]))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < held.size() - prefix && suffix < other.size() - prefix
        && sameBuffers(held[held.size() - 1 - suffix], other[other.size() - 1 - suffix]))
        ++suffix;
    QSet<const void*> shared;
    shared.reserve((other.size() - prefix - suffix) * 2);
    for (qsizetype i = prefix; i < other.size() - suffix; ++i) {
        const Block& block = other[i];
        if (!block.content.isEmpty())
            shared.insert(block.content.identity());
        if (block.imageData)
            shared.insert(block.imageData->identity());
        if (block.todos)
            shared.insert(block.todos->constData());
    }
    qint64 bytes = qint64(held.size()) * qint64(sizeof(Block));
    for (qsizetype i = 0; i < held.size(); ++i) {
        const Block& block = held[i];
        if (block.bannerTitle)
            bytes += textBytes(*block.bannerTitle);
        if (i < prefix || i >= held.size() - suffix)
            continue;
        if (!block.content.isEmpty() && !shared.contains(block.content.identity()))
            bytes += textBytes(block.content);
        if (block.imageData && !shared.contains(block.imageData->identity()))
            bytes += block.imageData->base64Size();
        if (block.todos && !block.todos->isEmpty() && !shared.contains(block.todos->constData())) {
            for (const TodoItem& item : *block.todos)
                bytes += qint64(sizeof(TodoItem)) + textBytes(item.text);
        }
    }
    return bytes;
}

// What a run held by a step keeps alive, counted as if it shared nothing.
qint64 runBytes(const QList<Block>& blocks)
{
    qint64 bytes = 0;
    for (const Block& block : blocks) {
        bytes += qint64(sizeof(Block)) + textBytes(block.content);
        if (block.bannerTitle)
            bytes += textBytes(*block.bannerTitle);
        if (block.imageData)
            bytes += block.imageData->base64Size();
        if (block.todos) {
            for (const TodoItem& item : *block.todos)
                bytes += qint64(sizeof(TodoItem)) + textBytes(item.text);
        }
    }
    return bytes;
}

// Whether the run of `current` at run.first, run.count long, is run.blocks.
bool sameRun(const BlockRun& run, const TovraDocument& current)
{
    if (run.blocks.size() != run.count)
        return false;
    for (qsizetype k = 0; k < run.blocks.size(); ++k) {
        if (!BlockListModel::sameBlock(run.blocks[k], current.blocks[run.first + k]))
            return false;
    }
    return true;
}

// The index in `current` of a block of the document `restore` makes of it, or -1.
int indexInCurrent(const BlockRun& restore, const TovraDocument& current, const QUuid& blockId)
{
    for (int k = restore.first; k < restore.first + restore.count; ++k) {
        if (current.blocks[k].id == blockId)
            return k;
    }
    return current.indexOfBlock(blockId);
}

// Whether the document `restore` makes of `current` holds the block.
bool restoredHolds(const BlockRun& restore, const TovraDocument& current, const QUuid& blockId)
{
    const auto inRun = std::any_of(restore.blocks.cbegin(), restore.blocks.cend(),
        [&blockId](const Block& block) { return block.id == blockId; });
    if (inRun)
        return true;
    const int index = current.indexOfBlock(blockId);
    return index >= 0 && (index < restore.first || index >= restore.first + restore.count);
}

// findChangedBlock for a step of a run: the first block of the restored document that
// differs from the one at its place in `current` lies in the run or just after it.
void findChangedBlockOfRun(DocumentHistory::Restore& restore, const TovraDocument& current)
{
    const BlockRun& run = *restore.run;
    const qsizetype size = current.blocks.size() - run.count + run.blocks.size();
    if (size <= 0)
        return;
    qsizetype k = 0;
    while (k < run.blocks.size() && k < run.count
        && BlockListModel::sameBlock(run.blocks[k], current.blocks[run.first + k]))
        ++k;
    const qsizetype i = std::min(run.first + k, size - 1);
    int before = -1;
    const Block* block = nullptr;
    if (i < run.first) {
        block = &current.blocks[i];
        before = int(i);
    } else if (i >= run.first + run.blocks.size()) {
        before = int(i - run.blocks.size() + run.count);
        block = &current.blocks[before];
    } else {
        block = &run.blocks[i - run.first];
        before = indexInCurrent(run, current, block->id);
    }
    restore.blockId = block->id;
    restore.position = before < 0 ? -1 : caretAfterDifference(block->content, current.blocks[before].content);
}

// The block a change made without a known caret touched: the first one that
// differs between the two states, as it is in the state being restored.
void findChangedBlock(DocumentHistory::Restore& restore, const TovraDocument& current)
{
    const QList<Block>& target = restore.document.blocks;
    if (target.isEmpty())
        return;
    qsizetype i = 0;
    while (i < target.size() && i < current.blocks.size()
        && BlockListModel::sameBlock(target[i], current.blocks[i]))
        ++i;
    // No difference up to here means the current state only has more blocks after these, so the
    // last remaining one is taken.
    if (i >= target.size())
        i = target.size() - 1;
    const Block& block = target[i];
    restore.blockId = block.id;
    // The block may stand at another index now, so it is found by id; if it is gone there is no
    // text to compare and the caret goes to the end.
    const int before = current.indexOfBlock(block.id);
    restore.position = before < 0 ? -1 : caretAfterDifference(block.content, current.blocks[before].content);
}
}

DocumentHistory::DocumentHistory(Limits limits, std::shared_ptr<StepOrder> order)
    : m_limits(limits)
    , m_order(order ? std::move(order) : std::make_shared<StepOrder>())
{
}

bool DocumentHistory::sameBlocks(const TovraDocument& a, const TovraDocument& b)
{
    if (a.blocks.constData() == b.blocks.constData() && a.blocks.size() == b.blocks.size())
        return true;
    if (a.blocks.size() != b.blocks.size())
        return false;
    for (qsizetype i = 0; i < a.blocks.size(); ++i) {
        if (!BlockListModel::sameBlock(a.blocks[i], b.blocks[i]))
            return false;
    }
    return true;
}

void DocumentHistory::recordTyping(const QUuid& blockId, const BlockText& before, qint64 nowMs)
{
    clearRedo();
    if (m_open && m_open->typing && m_open->blockId == blockId
        && nowMs - m_open->lastMs < m_limits.typingPauseMs && !m_undo.empty()) {
        m_open->lastMs = nowMs;
        return;
    }
    Entry entry;
    entry.blockId = blockId;
    entry.text = before;
    entry.bytes = entryOverhead + textBytes(before);
    push(std::move(entry));
    m_open = OpenStep {true, blockId, {}, false, nowMs};
}

bool DocumentHistory::recordChange(const TovraDocument& before, const TovraDocument& after,
    std::optional<Caret> caretBefore, std::optional<Caret> caretAfter, const Merge& merge, qint64 nowMs)
{
    if (sameBlocks(before, after))
        return false;
    clearRedo();
    if (!merge.key.isEmpty() && m_open && !m_open->typing && m_open->key == merge.key && !m_undo.empty()
        && m_undo.back().document && (merge.untimed || nowMs - m_open->lastMs < m_limits.typingPauseMs)) {
        // The step still begins where it began, and holds what it held then (a title
        // typed key by key is not measured again per key).
        Entry& top = m_undo.back();
        m_open->lastMs = nowMs;
        if (caretAfter)
            top.caretHere = caretAfter;
        if (sameBlocks(*top.document, after)) {
            // Back where it started (a drag that came home): no step at all.
            m_bytes -= top.bytes;
            m_undo.pop_back();
            m_open.reset();
        }
        return true;
    }
    Entry entry;
    entry.document = before;
    entry.caretThere = caretBefore;
    entry.caretHere = caretAfter;
    entry.bytes = entryOverhead + heldBytes(before, after);
    push(std::move(entry));
    if (!merge.key.isEmpty())
        m_open = OpenStep {false, {}, merge.key, merge.untimed, nowMs};
    return true;
}

bool DocumentHistory::recordRun(const BlockRun& before, const TovraDocument& after,
    std::optional<Caret> caretBefore, std::optional<Caret> caretAfter)
{
    if (before.first < 0 || before.count < 0 || before.first > after.blocks.size() - before.count
        || sameRun(before, after))
        return false;
    clearRedo();
    Entry entry;
    entry.run = before;
    entry.caretThere = caretBefore;
    entry.caretHere = caretAfter;
    entry.bytes = entryOverhead + runBytes(before.blocks);
    push(std::move(entry));
    return true;
}

void DocumentHistory::caretEntered(const QUuid& blockId)
{
    // Entering the same block again leaves its typing step open; a step of another kind is closed
    // even then.
    if (m_open && (!m_open->typing || m_open->blockId != blockId))
        m_open.reset();
}

void DocumentHistory::endStep()
{
    m_open.reset();
}

std::optional<DocumentHistory::Restore> DocumentHistory::undo(const TovraDocument& current)
{
    return step(m_undo, m_redo, current);
}

std::optional<DocumentHistory::Restore> DocumentHistory::redo(const TovraDocument& current)
{
    return step(m_redo, m_undo, current);
}

std::optional<DocumentHistory::Restore> DocumentHistory::step(
    std::deque<Entry>& from, std::deque<Entry>& to, const TovraDocument& current)
{
    m_open.reset();
    // Only the newest step: the one below it may be older than another document's.
    if (from.empty())
        return std::nullopt;
    Entry entry = std::move(from.back());
    from.pop_back();
    m_bytes -= entry.bytes;

    Restore restore;
    Entry back;
    if (entry.document) {
        restore.document = std::move(*entry.document);
        // A step that would change nothing on screen is passed over.
        if (sameBlocks(restore.document, current))
            return std::nullopt;
        back.document = current;
        back.caretThere = entry.caretHere;
        back.caretHere = entry.caretThere;
        back.bytes = entryOverhead + heldBytes(current, restore.document);
        if (entry.caretThere && restore.document.indexOfBlock(entry.caretThere->blockId) >= 0) {
            restore.blockId = entry.caretThere->blockId;
            restore.position = entry.caretThere->position;
            restore.caretKnown = true;
        } else {
            findChangedBlock(restore, current);
        }
    } else if (entry.run) {
        BlockRun& held = *entry.run;
        // The run must still be there to be put back.
        if (held.first > current.blocks.size() - held.count)
            return std::nullopt;
        BlockRun now {held.first, int(held.blocks.size()), current.blocks.mid(held.first, held.count)};
        if (sameRun(held, current))
            return std::nullopt;
        back.caretThere = entry.caretHere;
        back.caretHere = entry.caretThere;
        back.bytes = entryOverhead + runBytes(now.blocks);
        back.run = std::move(now);
        restore.run = std::move(held);
        if (entry.caretThere && restoredHolds(*restore.run, current, entry.caretThere->blockId)) {
            restore.blockId = entry.caretThere->blockId;
            restore.position = entry.caretThere->position;
            restore.caretKnown = true;
        } else {
            findChangedBlockOfRun(restore, current);
        }
    } else {
        const int index = current.indexOfBlock(entry.blockId);
        if (index < 0)
            return std::nullopt;
        const BlockText now = current.blocks[index].content;
        if (now == entry.text)
            return std::nullopt;
        back.blockId = entry.blockId;
        back.text = now;
        back.bytes = entryOverhead + textBytes(now);
        restore.textBlockIndex = index;
        restore.text = entry.text;
        restore.blockId = entry.blockId;
        restore.position = caretAfterDifference(entry.text, now);
    }
    back.order = m_order->next();
    m_bytes += back.bytes;
    to.push_back(std::move(back));
    enforceLimits();
    return restore;
}

void DocumentHistory::push(Entry entry)
{
    entry.order = m_order->next();
    m_bytes += entry.bytes;
    m_undo.push_back(std::move(entry));
    m_open.reset();
    enforceLimits();
}

void DocumentHistory::clearRedo()
{
    if (m_redo.empty())
        return;
    for (const Entry& entry : m_redo)
        m_bytes -= entry.bytes;
    m_redo.clear();
}

void DocumentHistory::enforceLimits()
{
    const auto dropOldest = [this](std::deque<Entry>& entries) {
        m_bytes -= entries.front().bytes;
        entries.pop_front();
    };
    // maxSteps holds for each stack, while maxBytes below holds for both together.
    while (int(m_undo.size()) > m_limits.maxSteps)
        dropOldest(m_undo);
    while (int(m_redo.size()) > m_limits.maxSteps)
        dropOldest(m_redo);
    // The newest step is kept whatever it holds: it is what the user may undo next.
    while (m_bytes > m_limits.maxBytes) {
        // Undo steps go before redo steps, and in either stack the front is the entry farthest
        // from the present state.
        if (m_undo.size() > 1)
            dropOldest(m_undo);
        else if (m_redo.size() > 1)
            dropOldest(m_redo);
        else
            break;
    }
}
