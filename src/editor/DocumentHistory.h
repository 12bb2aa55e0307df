// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockRun.h"
#include "TovraDocument.h"

#include <QString>
#include <QUuid>
#include <deque>
#include <memory>
#include <optional>

// Where the caret goes in a block (-1: at the end of its text).
struct Caret {
    QUuid blockId;
    int position = -1;

    friend bool operator==(const Caret&, const Caret&) = default;
};

// How many steps a document's history holds, and when typing starts a new one.
struct HistoryLimits {
    int maxSteps = 300;
    // What the steps hold beyond the document itself: the block arrays of their
    // snapshots and the text and pictures no longer in the neighbouring state.
    qint64 maxBytes = qint64(64) << 20;
    // Typing after this long a pause starts a new step.
    qint64 typingPauseMs = 1000;
};

// How a change joins the step before it: changes with the same non-empty key
// make one step, within the typing pause unless untimed (a drag, however slow).
struct HistoryMerge {
    QString key;
    bool untimed = false;
};

// Numbers steps in the order the user took them, across the histories that share it:
// the newest step of all is the one whose history holds the highest number on top.
class StepOrder {
public:
    [[nodiscard]] quint64 next() { return ++m_last; }

private:
    quint64 m_last = 0;
};

// The undo and redo steps of one document, held for the session in memory. A step
// keeps the document as it was before the change: the whole record for most changes,
// the run of blocks a change replaced in place (a line break), or, for typing, one
// block's earlier text alone, so neither ever makes the stored block list shared (an
// edit in place would then copy all of it). Records are
// implicitly shared values: a snapshot shares every block, string and picture the
// document did not change.
class DocumentHistory {
public:
    using Limits = HistoryLimits;
    using Merge = HistoryMerge;

    // What an undo or redo gives back: the document to store, or for a typing step
    // only the text of one block (a copy of a long document would cost a pass over
    // all its blocks, and so would every observer of a whole new record); the block
    // the step changed, and where the caret goes in it.
    struct Restore {
        TovraDocument document;
        // A typing step: the block at this index gets `text`; `document` is empty.
        int textBlockIndex = -1;
        BlockText text;
        // A step of a run: blocks [first, first + count) give way to `blocks`;
        // `document` is empty.
        std::optional<BlockRun> run;
        QUuid blockId; // null when the document has no block
        int position = -1;
        // The caret position came with the step (where it was), not from comparing texts.
        bool caretKnown = false;
    };

    // Histories that share an order number their steps as one sequence.
    explicit DocumentHistory(Limits limits = {}, std::shared_ptr<StepOrder> order = {});

    // A key typed into a block: `before` is its text just ahead of the key.
    void recordTyping(const QUuid& blockId, const BlockText& before, qint64 nowMs);
    // Any other change: the document before it and after it, and where the caret was
    // before and went after, when the editor knows. False when the blocks did not
    // change, which is no step at all.
    bool recordChange(const TovraDocument& before, const TovraDocument& after,
        std::optional<Caret> caretBefore, std::optional<Caret> caretAfter, const Merge& merge, qint64 nowMs);
    // A run of blocks replaced in place: `before` holds the run as it was and how many
    // blocks of `after` stand in its place. A step of its own, which joins no other.
    // False when the run did not change.
    bool recordRun(const BlockRun& before, const TovraDocument& after, std::optional<Caret> caretBefore,
        std::optional<Caret> caretAfter);
    // The caret went into a block: typing there no longer joins a step of another block.
    void caretEntered(const QUuid& blockId);
    // The next change starts a new step.
    void endStep();
    // A change in another document: what was undone here can no longer be redone.
    void clearRedo();

    // The document as it was before the newest step (or after the newest undone one).
    // `current` is the stored document now. Nullopt when there is nothing to do, and
    // when the newest step would change nothing: that step is dropped, and the one
    // below it (or another document's, which may be newer) is the next to try.
    [[nodiscard]] std::optional<Restore> undo(const TovraDocument& current);
    [[nodiscard]] std::optional<Restore> redo(const TovraDocument& current);

    [[nodiscard]] bool canUndo() const { return !m_undo.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.empty(); }
    // The order number of the step undo (or redo) would take next; 0 when none.
    [[nodiscard]] quint64 nextUndoOrder() const { return m_undo.empty() ? 0 : m_undo.back().order; }
    [[nodiscard]] quint64 nextRedoOrder() const { return m_redo.empty() ? 0 : m_redo.back().order; }
    [[nodiscard]] int undoCount() const { return int(m_undo.size()); }
    [[nodiscard]] int redoCount() const { return int(m_redo.size()); }
    [[nodiscard]] qint64 bytes() const { return m_bytes; }
    [[nodiscard]] const Limits& limits() const { return m_limits; }

    // Same blocks, field by field; copies that share their buffers compare at once.
    [[nodiscard]] static bool sameBlocks(const TovraDocument& a, const TovraDocument& b);

private:
    struct Entry {
        // The whole document, a run of its blocks, or (typing) only the text of one block.
        std::optional<TovraDocument> document;
        std::optional<BlockRun> run;
        QUuid blockId;
        BlockText text;
        // The caret in this state, and in the state this entry was left from.
        std::optional<Caret> caretThere;
        std::optional<Caret> caretHere;
        qint64 bytes = 0;
        // When the step was taken, or undone (on the redo side).
        quint64 order = 0;
    };
    // The newest step, while later changes may still join it.
    struct OpenStep {
        bool typing = false;
        QUuid blockId; // typing
        QString key; // other changes
        bool untimed = false;
        qint64 lastMs = 0;
    };

    // Moves one step from `from` onto `to`, the way undo and redo both do.
    [[nodiscard]] std::optional<Restore> step(
        std::deque<Entry>& from, std::deque<Entry>& to, const TovraDocument& current);
    void push(Entry entry);
    void enforceLimits();

    Limits m_limits;
    std::shared_ptr<StepOrder> m_order;
    // Oldest first; the back is the next to undo (or redo).
    std::deque<Entry> m_undo;
    std::deque<Entry> m_redo;
    std::optional<OpenStep> m_open;
    qint64 m_bytes = 0;
};
