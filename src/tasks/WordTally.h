// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUuid>

// The word count of every document and their total, kept per block so that a change
// recounts only the blocks it touched. A block's text is held as a shared copy: a
// block whose text is still that same string has not changed.
class WordTally : public QObject {
    Q_OBJECT

public:
    // The count of one block and the text it was counted from.
    struct BlockWords {
        QUuid id;
        BlockText content;
        int words = 0;
    };

    // Blocks longer than this are recounted at most this often while typed into.
    static constexpr qsizetype longBlockLength = 64 * 1024;
    static constexpr int longBlockRecountMs = 250;

    explicit WordTally(AppState* appState, QObject* parent = nullptr);

    // The tally of a state, made on first use and kept as long as the state: the first
    // count goes over every word the user has, so later showings of the panel reuse it.
    [[nodiscard]] static WordTally* of(AppState* appState);

    [[nodiscard]] int total() const { return m_total; }
    // The words of one document; 0 for an unknown id.
    [[nodiscard]] int countOf(const QUuid& documentId) const;

Q_SIGNALS:
    // The total or the count of some document changed.
    void changed();

private:
    struct DocumentWords {
        QList<BlockWords> blocks;
        int words = 0;
    };

    void onDocumentChanged(const QUuid& id);
    void onDocumentRemoved(const QUuid& id);
    // Brings one document's counts to its stored blocks, reusing unchanged ones.
    void recount(const TovraDocument& document);
    void recountBlock(DocumentWords& counts, int index, const Block& block);
    // The blocks of a run replaced in place; the others keep their counts.
    void recountRun(DocumentWords& counts, const BlockRun& run, const QList<Block>& now);
    void recountPending();
    void setCount(DocumentWords& counts, int words);

    QPointer<AppState> m_appState;
    QHash<QUuid, DocumentWords> m_documents;
    int m_total = 0;
    // Documents whose long blocks wait for their recount.
    QList<QUuid> m_pending;
    QTimer m_pendingTimer;
};
// Moved as memory when a run of blocks comes or goes (as a block is).
Q_DECLARE_TYPEINFO(WordTally::BlockWords, Q_RELOCATABLE_TYPE);
