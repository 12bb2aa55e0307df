// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentHistory.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUuid>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class AppState;

// Undo and redo for every document, for the whole session. It watches the state's
// one road for document changes, so whatever changes a document (the editor, the
// tasks panel, a drag) becomes a step without each operation having to remember to
// record one; the editor adds what only it knows (where the caret was, the text a
// shortcut consumed, which changes belong together) as a hint just before it writes.
// It belongs to the state (one per AppState, a child of it), so it outlives every
// editor built for a document.
// The steps of all documents make one history in the order the user took them: undo
// takes back the newest change wherever it was made (an item ticked in the tasks
// panel for a document that is not open, say), leaves the open document open, and
// stores the result like any other change (a whole record, a run of blocks or one
// block's text, as the step holds it). Redo follows the same order, and a new change
// anywhere ends what could be redone everywhere. Each document keeps its own steps.
// Deleting a document is a step too: undo puts the whole record back at its place in
// the list (open again if it was open), and the document's own earlier steps, kept
// meanwhile, can then be undone in turn.
class EditHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One per AppState: EditHistory::of")
    // Whether a step of any document is there to undo or redo.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)

public:
    using Clock = std::function<qint64()>; // milliseconds

    // What the editor knows about the change it is about to write.
    struct Hint {
        std::optional<Caret> caretBefore;
        std::optional<Caret> caretAfter;
        // A typed shortcut: the block held this text (never stored) before it turned
        // into another kind; undo gives it back as a body block with that text.
        std::optional<QUuid> typedBlock;
        QString typedText;
        DocumentHistory::Merge merge;
    };

    // The history of this state, made on first use.
    [[nodiscard]] static EditHistory* of(AppState* state);

    explicit EditHistory(AppState* state);
    ~EditHistory() override;

    void setClock(Clock clock);
    // New limits start every history afresh (tests and benchmarks set them first).
    void setLimits(const DocumentHistory::Limits& limits);
    // Nullptr until the document has been changed.
    [[nodiscard]] const DocumentHistory* historyOf(const QUuid& documentId) const;

    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();

    // The next change of the document comes with this hint; cleared after it, or by
    // clearHint when the operation wrote nothing.
    void setHint(const QUuid& documentId, Hint hint);
    void clearHint();
    void caretEntered(const QUuid& documentId, const QUuid& blockId);

Q_SIGNALS:
    void changed();
    // An undo or redo is about to store this document.
    void aboutToRestore(const QUuid& documentId);
    // An undo or redo stored this document (or brought it back): the caret belongs in blockId at
    // position (-1: the end) if it is a text block, and the block in view.
    void restored(const QUuid& documentId, const QUuid& blockId, int position, bool caretKnown);
    // The undo (or redo) just made changed a document that is not open; the notice
    // says which ("Undid a change in “Groceries”").
    void restoredElsewhere(const QString& notice, bool redone);

private:
    void onAboutToChange(const QUuid& id);
    void onBlockContentAboutToChange(const QUuid& id, int blockIndex);
    void onDocumentChanged(const QUuid& id);
    // A run of the document's blocks was replaced in place (AppState::replaceBlocks).
    void onRunReplaced(const QUuid& id, const BlockRun& run);
    void onAboutToBeRemoved(const QUuid& id);
    void onDocumentRemoved(const QUuid& id);
    // A typed shortcut's block as it was: a body block holding what was typed.
    static void restoreTypedText(Block& block, Hint& hint);
    // A new step anywhere: whatever could be redone can no longer be.
    void endRedo();
    bool applyRemoval(bool isUndo);
    DocumentHistory& historyFor(const QUuid& id);
    // A step of this document was just taken or grown.
    void recorded(const QUuid& id);
    // The history whose next step to undo (or redo) is the newest of all.
    [[nodiscard]] DocumentHistory* newest(bool isUndo, QUuid* id);
    bool apply(bool isUndo);
    void announceIfChanged();

    // A deleted document, as it was and where it was in the list.
    struct Removal {
        TovraDocument document;
        int index = 0;
        bool wasOpen = false;
        quint64 order = 0;
    };
    // How many deletions undo can take back; each holds its whole document.
    static constexpr int maxRemovals = 100;

    struct Pending {
        QUuid documentId;
        TovraDocument before;
        Hint hint;
    };

    QPointer<AppState> m_state;
    Clock m_clock;
    DocumentHistory::Limits m_limits;
    QElapsedTimer m_elapsed;
    std::map<QUuid, std::unique_ptr<DocumentHistory>> m_histories;
    std::shared_ptr<StepOrder> m_order = std::make_shared<StepOrder>();
    // The document of the newest step, which later changes to it may still join.
    QUuid m_lastChanged;
    // An undo or redo was made since the last new step: some history may hold steps
    // to redo, which the next new step anywhere ends.
    bool m_mayRedo = false;
    std::optional<std::pair<QUuid, Hint>> m_hint;
    // The records as they were, while their changes are being announced (a change
    // announced inside another's announcement stacks on top).
    QList<Pending> m_pending;
    // Oldest first; the back is the next to undo (or redo).
    std::deque<Removal> m_removals;
    std::deque<Removal> m_redoRemovals;
    // The document about to be deleted, heard just before it goes.
    std::optional<Removal> m_removing;
    // Set while an undo or redo stores its document, which is no new step.
    bool m_restoring = false;
    bool m_couldUndo = false;
    bool m_couldRedo = false;
};
