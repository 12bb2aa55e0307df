// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"
#include "StoreMerge.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUuid>

class AppState;

// The pairs of blocks that a merge with another machine's version kept side by side
// (ours, then theirs right after it), marked in the editor until the user edits one
// of them. They live as long as the app runs and are never written to the store.
// One per AppState, a child of it, made on first use: the application makes it
// right after the state, so no merge is missed.
class MergeMarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One per AppState: MergeMarks::of")

public:
    enum class Mark {
        None,
        Ours, // the block as this side had it, left in place
        Theirs, // the other side's version of it, right after ours
    };
    Q_ENUM(Mark)

    [[nodiscard]] static MergeMarks* of(AppState* state);

    [[nodiscard]] Mark mark(const QUuid& documentId, const QUuid& blockId) const;
    [[nodiscard]] bool hasMarks(const QUuid& documentId) const { return m_pairs.contains(documentId); }
    // Every marked pair still standing, in the order the merges reported them.
    [[nodiscard]] QList<StoreMerge::Conflict> conflicts() const;

Q_SIGNALS:
    // The marks of these blocks of that document came or went.
    void marksChanged(const QUuid& documentId, const QList<QUuid>& blockIds);

private:
    // A pair as the merge left it: an edit is any difference from these.
    struct Pair {
        StoreMerge::Conflict conflict;
        Block ours;
        Block theirs;
    };

    explicit MergeMarks(AppState* state);
    void onMerged(const QList<StoreMerge::Conflict>& conflicts);
    void onDocumentChanged(const QUuid& documentId);
    void onDocumentRemoved(const QUuid& documentId);
    // Drops the pairs of the document for which `edited` says so, and tells which went.
    template <typename Edited> void dropPairs(const QUuid& documentId, Edited edited);

    QPointer<AppState> m_state;
    QHash<QUuid, QList<Pair>> m_pairs; // by document
    QList<QUuid> m_order; // documents, in the order their first pair came
};
