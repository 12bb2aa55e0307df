#pragma once

#include "DocumentHistory.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUuid>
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
// editor built for a document. Undo and redo act on the open document and store
// the result through updateDocument like any other change.
class EditHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One per AppState: EditHistory::of")
    // For the open document.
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
    // An undo or redo stored this document: the caret belongs in blockId at
    // position (-1: the end) if it is a text block, and the block in view.
    void restored(const QUuid& documentId, const QUuid& blockId, int position, bool caretKnown);

private:
    void onAboutToChange(const QUuid& id);
    void onBlockContentAboutToChange(const QUuid& id, int blockIndex);
    void onDocumentChanged(const QUuid& id);
    void onDocumentRemoved(const QUuid& id);
    void onOpenDocumentChanged();
    DocumentHistory& historyFor(const QUuid& id);
    bool apply(bool isUndo);
    void announceIfChanged();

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
    std::optional<std::pair<QUuid, Hint>> m_hint;
    // The records as they were, while their changes are being announced (a change
    // announced inside another's announcement stacks on top).
    QList<Pending> m_pending;
    // Set while an undo or redo stores its document, which is no new step.
    bool m_restoring = false;
    bool m_couldUndo = false;
    bool m_couldRedo = false;
};
