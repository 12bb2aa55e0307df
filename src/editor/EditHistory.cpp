// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditHistory.h"

#include "AppState.h"

#include <algorithm>

// Runs undo and redo over all documents of an AppState as one sequence. Each changed document has
// its own DocumentHistory, deletions are kept in two deques beside them, and order numbers from
// one shared StepOrder tell which step is newest. Signals of the state feed it: a snapshot taken
// before a change is paired with the document after it, while typing and replaced runs are
// recorded from signals of their own. apply() puts a step back through the same state with
// m_restoring set, so the changes it causes are not recorded as new steps.
EditHistory* EditHistory::of(AppState* state)
{
    if (!state)
        return nullptr;
    // The history is a direct child of the state, so a second call finds the first one's object,
    // and it is destroyed with the state.
    if (auto* existing = state->findChild<EditHistory*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new EditHistory(state);
}

EditHistory::EditHistory(AppState* state)
    : QObject(state)
    , m_state(state)
{
    m_elapsed.start();
    m_clock = [this] { return m_elapsed.elapsed(); };
    if (!state)
        return;
    connect(state, &AppState::documentAboutToChange, this, &EditHistory::onAboutToChange);
    connect(state, &AppState::blockContentAboutToChange, this, &EditHistory::onBlockContentAboutToChange);
    connect(state, &AppState::blocksReplaced, this, &EditHistory::onRunReplaced);
    connect(state, &AppState::documentChanged, this, &EditHistory::onDocumentChanged);
    connect(state, &AppState::documentAboutToBeRemoved, this, &EditHistory::onAboutToBeRemoved);
    connect(state, &AppState::documentRemoved, this, &EditHistory::onDocumentRemoved);
}

EditHistory::~EditHistory() = default;

void EditHistory::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// Histories take their limits when they are made, so the existing ones are dropped, not trimmed:
// every undo and redo step held so far is lost.
void EditHistory::setLimits(const DocumentHistory::Limits& limits)
{
    m_limits = limits;
    m_histories.clear();
    m_removals.clear();
    m_redoRemovals.clear();
    m_lastChanged = QUuid();
    m_mayRedo = false;
    announceIfChanged();
}

const DocumentHistory* EditHistory::historyOf(const QUuid& documentId) const
{
    const auto it = m_histories.find(documentId);
    return it == m_histories.end() ? nullptr : it->second.get();
}

// Makes the history on first use. It sits behind a pointer, so the reference stays valid while
// other documents are added, until this one is erased. All share m_order; without that, newest()
// could not compare their numbers.
DocumentHistory& EditHistory::historyFor(const QUuid& id)
{
    std::unique_ptr<DocumentHistory>& history = m_histories[id];
    if (!history)
        history = std::make_unique<DocumentHistory>(m_limits, m_order);
    return *history;
}

// To be called once a step has been recorded for this document.
void EditHistory::recorded(const QUuid& id)
{
    // m_mayRedo is set by an undo or redo, so ordinary typing skips the pass over all histories.
    if (m_mayRedo) {
        for (const auto& [other, history] : m_histories) {
            if (other != id)
                history->clearRedo();
        }
        m_redoRemovals.clear();
        m_mayRedo = false;
    }
    // Typing that goes on after a change elsewhere is a step of its own: undo must
    // not take back the later keys with the earlier ones, before the change between.
    if (m_lastChanged != id) {
        // Typing in A, then B, then A again thus makes three steps, however short the pauses.
        if (const auto it = m_histories.find(m_lastChanged); it != m_histories.end())
            it->second->endStep();
        m_lastChanged = id;
    }
}

// Numbers start at 1, so the 0 of an empty history is never picked. With 7 on top in one document
// and 9 in another, the second is returned. When nothing is found, `id` is left as it was.
DocumentHistory* EditHistory::newest(bool isUndo, QUuid* id)
{
    DocumentHistory* found = nullptr;
    quint64 newestOrder = 0;
    for (const auto& [documentId, history] : m_histories) {
        const quint64 order = isUndo ? history->nextUndoOrder() : history->nextRedoOrder();
        if (order > newestOrder) {
            newestOrder = order;
            found = history.get();
            *id = documentId;
        }
    }
    return found;
}

// True does not promise that undo() will succeed: the steps left may all turn out to change
// nothing, and are then dropped.
bool EditHistory::canUndo() const
{
    return !m_removals.empty()
        || std::any_of(m_histories.cbegin(), m_histories.cend(),
            [](const auto& entry) { return entry.second->canUndo(); });
}

bool EditHistory::canRedo() const
{
    return !m_redoRemovals.empty()
        || std::any_of(m_histories.cbegin(), m_histories.cend(),
            [](const auto& entry) { return entry.second->canRedo(); });
}

bool EditHistory::undo()
{
    return apply(true);
}

bool EditHistory::redo()
{
    return apply(false);
}

// Takes the newest step of all, whether an edit or a deletion. A pass of the loop that restores
// nothing removes something instead (a deletion, a history or a step), so the search comes to an
// end.
bool EditHistory::apply(bool isUndo)
{
    // A hint still waiting for its change would otherwise be attached to a later, unrelated one.
    m_hint.reset();
    if (!m_state)
        return false;
    // Whatever comes after an undo or redo is a step of its own.
    for (const auto& entry : m_histories)
        entry.second->endStep();
    QUuid id;
    std::optional<DocumentHistory::Restore> restore;
    while (true) {
        DocumentHistory* history = newest(isUndo, &id);
        const std::deque<Removal>& removals = isUndo ? m_removals : m_redoRemovals;
        const quint64 historyOrder
            = !history ? 0 : (isUndo ? history->nextUndoOrder() : history->nextRedoOrder());
        // A deletion numbered 12 goes before an edit numbered 9. Without any history the other
        // side is 0, so the deletion is taken.
        if (!removals.empty() && removals.back().order > historyOrder) {
            if (applyRemoval(isUndo))
                return true;
            // applyRemoval() has already taken the entry off its deque, so the next pass sees a
            // different one.
            continue;
        }
        if (!history)
            break;
        const TovraDocument* current = m_state->documentById(id);
        if (!current) {
            // Never stored into a document that is gone for good (its deletion is no
            // longer held): its steps go with it.
            m_histories.erase(id);
            continue;
        }
        // A step that would change nothing is dropped; the next newest is tried.
        restore = isUndo ? history->undo(*current) : history->redo(*current);
        if (restore)
            break;
    }
    if (!restore) {
        announceIfChanged();
        return false;
    }
    m_mayRedo = true;
    m_lastChanged = id;
    Q_EMIT aboutToRestore(id);
    m_restoring = true;
    // The order of these tests matters: for a typing step or a run, `document` is empty, and
    // storing it would not bring the text back.
    if (restore->textBlockIndex >= 0)
        m_state->editBlockContent(id, restore->textBlockIndex, restore->text);
    else if (restore->run)
        m_state->replaceBlocks(id, restore->run->first, restore->run->count, std::move(restore->run->blocks));
    else
        m_state->updateDocument(std::move(restore->document));
    // Cleared before the signals below, so that an edit made in answer to them is recorded as
    // usual.
    m_restoring = false;
    announceIfChanged();
    Q_EMIT restored(id, restore->blockId, restore->position, restore->caretKnown);
    if (m_state->openDocumentID() != id) {
        const TovraDocument* document = m_state->documentById(id);
        const QString title = document ? document->title() : QString();
        Q_EMIT restoredElsewhere(
            (isUndo ? tr("Undid a change in \u201C%1\u201D") : tr("Redid a change in \u201C%1\u201D"))
                .arg(title),
            !isUndo);
    }
    return true;
}

// The deque it takes from must not be empty. The entry is popped before it is tried, so a failure
// drops it for good. On success it moves to the other deque.
bool EditHistory::applyRemoval(bool isUndo)
{
    std::deque<Removal>& from = isUndo ? m_removals : m_redoRemovals;
    std::deque<Removal>& to = isUndo ? m_redoRemovals : m_removals;
    Removal removal = std::move(from.back());
    from.pop_back();
    const QUuid id = removal.document.id;
    m_restoring = true;
    bool done = false;
    if (isUndo) {
        done = m_state->restoreDocument(removal.document, removal.index);
        if (done && removal.wasOpen)
            m_state->openDocumentWithId(id);
    } else if (const TovraDocument* current = m_state->documentById(id)) {
        // Deleted again as it is now, which is what its own redone steps made it.
        removal.document = *current;
        // Position and open state are taken before the deletion, since the document is no longer
        // in the list afterwards.
        removal.index = m_state->indexOfDocument(id);
        removal.wasOpen = m_state->openDocumentID() == id;
        // m_restoring makes the removal handlers return early, so this deletion is not recorded
        // twice and the document's own steps survive it.
        m_state->permanentlyDeleteDocument(removal.document);
        done = true;
    }
    m_restoring = false;
    if (!done) {
        // The list no longer fits the step (the document came back another way, or
        // is gone already): it is dropped and the next newest is tried.
        announceIfChanged();
        return false;
    }
    const QString title = removal.document.title();
    // A new number puts the entry on top of the other side in the order of undoing: a deletion
    // undone as 9, then an edit undone as 10, are redone edit first.
    removal.order = m_order->next();
    to.push_back(std::move(removal));
    m_mayRedo = true;
    m_lastChanged = QUuid();
    announceIfChanged();
    if (isUndo) {
        const TovraDocument* document = m_state->documentById(id);
        const QUuid firstBlock
            = document && !document->blocks.isEmpty() ? document->blocks.first().id : QUuid();
        Q_EMIT restored(id, firstBlock, 0, false);
    }
    // Deleting again is always announced; bringing back only when the document is not the open
    // one.
    if (!isUndo || m_state->openDocumentID() != id) {
        Q_EMIT restoredElsewhere(isUndo ? tr("Brought back \u201C%1\u201D").arg(title)
                                        : tr("Deleted \u201C%1\u201D again").arg(title),
            !isUndo);
    }
    return true;
}

// One hint is held at a time, and a new one replaces it. The next recorded change of that document
// other than typing uses it up.
void EditHistory::setHint(const QUuid& documentId, Hint hint)
{
    m_hint = std::pair(documentId, std::move(hint));
}

void EditHistory::clearHint()
{
    m_hint.reset();
}

// Looks up without creating, so moving the caret alone makes no history.
void EditHistory::caretEntered(const QUuid& documentId, const QUuid& blockId)
{
    const auto it = m_histories.find(documentId);
    if (it != m_histories.end())
        it->second->caretEntered(blockId);
}

void EditHistory::onAboutToChange(const QUuid& id)
{
    if (m_restoring || !m_state)
        return;
    if (m_state->isAdoptingMerge()) {
        // Another machine's changes are no step of the user's, and the document's
        // steps hold it as it was before them: undoing one would silently take back
        // what the other device wrote. Its history starts again from here.
        if (m_histories.erase(id) > 0)
            announceIfChanged();
        return;
    }
    const TovraDocument* document = m_state->documentById(id);
    if (!document)
        return;
    // The copy shares its data with the stored document until one of them is changed. It waits in
    // m_pending for onDocumentChanged().
    Pending pending {id, *document, {}};
    // Taken out of m_hint, so it serves one change; a hint for another document stays.
    if (m_hint && m_hint->first == id)
        pending.hint = std::exchange(m_hint, std::nullopt)->second;
    m_pending.append(std::move(pending));
}

// Runs while the block still holds its old text, which is what the typing step has to keep.
void EditHistory::onBlockContentAboutToChange(const QUuid& id, int blockIndex)
{
    if (m_restoring || !m_state)
        return;
    const TovraDocument* document = m_state->documentById(id);
    if (!document || blockIndex < 0 || blockIndex >= document->blocks.size())
        return;
    const Block& block = document->blocks[blockIndex];
    historyFor(id).recordTyping(block.id, block.content, m_clock());
    recorded(id);
    // Typing can only make undo possible and redo impossible; once it is so, a key
    // need not ask again.
    if (!m_couldUndo || m_couldRedo)
        announceIfChanged();
}

void EditHistory::onDocumentChanged(const QUuid& id)
{
    // A run of blocks replaced was recorded as it happened (blocksReplaced).
    if (m_state && m_state->changedRun(id))
        return;
    // Searched from the back, so that when changes of one document are nested, the inner one gets
    // the later snapshot.
    qsizetype i = m_pending.size() - 1;
    while (i >= 0 && m_pending[i].documentId != id)
        --i;
    if (i < 0)
        return;
    // Taken out even when the document turns out to be gone, so no old snapshot is left to pair
    // with a later change.
    Pending pending = m_pending.takeAt(i);
    const TovraDocument* after = m_state ? m_state->documentById(id) : nullptr;
    if (!after)
        return;
    Hint& hint = pending.hint;
    if (hint.typedBlock) {
        const int index = pending.before.indexOfBlock(*hint.typedBlock);
        if (index >= 0)
            restoreTypedText(pending.before.blocks[index], hint);
    }
    // False means the blocks are the same; other documents then keep their redo steps.
    if (historyFor(id).recordChange(
            pending.before, *after, hint.caretBefore, hint.caretAfter, hint.merge, m_clock()))
        recorded(id);
    announceIfChanged();
}

// Puts the typed text back into the snapshot, so that undo returns to it. Unless the hint names a
// caret, it goes to the end of that text: position 3 for "abc".
void EditHistory::restoreTypedText(Block& block, Hint& hint)
{
    block.type = BlockType::TextSmall;
    block.content = hint.typedText;
    if (!hint.caretBefore)
        hint.caretBefore = Caret {block.id, int(hint.typedText.size())};
}

void EditHistory::onRunReplaced(const QUuid& id, const BlockRun& run)
{
    const TovraDocument* after = m_state->documentById(id);
    if (m_restoring || !after)
        return;
    Hint hint;
    if (m_hint && m_hint->first == id)
        hint = std::exchange(m_hint, std::nullopt)->second;
    // A copy, because the typed text may have to be written into it.
    BlockRun before = run;
    if (hint.typedBlock) {
        for (Block& block : before.blocks) {
            if (block.id == *hint.typedBlock)
                restoreTypedText(block, hint);
        }
    }
    DocumentHistory& history = historyFor(id);
    bool recordedStep = false;
    if (hint.merge.key.isEmpty()) {
        // The test keeps the replaced range inside the document; when it does not fit, no step is
        // recorded.
        recordedStep = history.recordRun(before, *after, hint.caretBefore, hint.caretAfter);
    } else if (before.first <= after->blocks.size() - before.count) {
        // A change that joins others is kept as a whole document, made again here.
        TovraDocument whole = *after;
        // Exchanges the new blocks for the old ones: with first 3, count 2 and one old block, a
        // document of 10 blocks loses rows 3 and 4, gains one at 3, and has 9 as before the
        // change.
        whole.blocks.remove(before.first, before.count);
        whole.blocks.insert(before.first, before.blocks.size(), Block());
        for (qsizetype k = 0; k < before.blocks.size(); ++k)
            whole.blocks[before.first + k] = before.blocks[k];
        recordedStep
            = history.recordChange(whole, *after, hint.caretBefore, hint.caretAfter, hint.merge, m_clock());
    }
    if (recordedStep)
        recorded(id);
    announceIfChanged();
}

// Captures the document while it is still in the list. The order stays 0 until onDocumentRemoved()
// confirms the deletion.
void EditHistory::onAboutToBeRemoved(const QUuid& id)
{
    m_removing.reset();
    // A document deleted on another machine is no deletion of the user's to undo.
    if (m_restoring || !m_state || m_state->isAdoptingMerge())
        return;
    const int index = m_state->indexOfDocument(id);
    if (index < 0)
        return;
    m_removing = Removal {m_state->documents()[index], index, m_state->openDocumentID() == id, 0};
}

void EditHistory::onDocumentRemoved(const QUuid& id)
{
    if (m_lastChanged == id)
        m_lastChanged = QUuid();
    std::optional<Removal> removal = std::exchange(m_removing, std::nullopt);
    if (m_restoring)
        return;
    // With no matching capture there is no deletion to undo, as when it came in with a merge, so
    // the document's steps are dropped as well.
    if (!removal || removal->document.id != id) {
        m_histories.erase(id);
        announceIfChanged();
        return;
    }
    // The deletion is a new step: it ends what could be redone, and the document's
    // own steps stay for when it comes back.
    if (m_mayRedo) {
        // Unlike in recorded(), no history is left out, the deleted document's own included.
        for (const auto& entry : m_histories)
            entry.second->clearRedo();
        m_redoRemovals.clear();
        m_mayRedo = false;
    }
    for (const auto& entry : m_histories)
        entry.second->endStep();
    removal->order = m_order->next();
    m_removals.push_back(std::move(*removal));
    // The oldest deletion goes together with its document's history; steps left behind would still
    // make canUndo() true.
    while (m_removals.size() > maxRemovals) {
        m_histories.erase(m_removals.front().document.id);
        m_removals.pop_front();
    }
    announceIfChanged();
}

// Signals only when one of the two answers has flipped. Both are stored first, so a listener that
// leads back here does not set off the same signal again.
void EditHistory::announceIfChanged()
{
    const bool couldUndo = canUndo();
    const bool couldRedo = canRedo();
    if (couldUndo == m_couldUndo && couldRedo == m_couldRedo)
        return;
    m_couldUndo = couldUndo;
    m_couldRedo = couldRedo;
    Q_EMIT changed();
}
