// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentSearchFold.h"
#include "TovraDocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

// Where a phrase occurs in one document, case- and accent-insensitive, in document
// order: in the text of heading, body, quote and code blocks, banner titles and
// checklist items. The folded form of each text is kept until that text changes,
// so a new query over a long block costs only the look-up, and an edit refolds only
// the text it changed.
class FindMatches {
public:
    // One of the document's texts: a block's own (todoId null) or a checklist item's.
    struct Place {
        QUuid blockId;
        QUuid todoId;
        friend bool operator==(const Place&, const Place&) = default;
    };
    struct Match {
        Place place;
        qsizetype start = 0; // in that text
        qsizetype length = 0;
        friend bool operator==(const Match&, const Match&) = default;
    };

    // Every match of the query in the document; none for a query of only spaces.
    [[nodiscard]] QList<Match> find(const TovraDocument& document, const QString& query);
    // The matches in one block alone, after an edit of its text.
    [[nodiscard]] QList<Match> findInBlock(const Block& block, const QString& query);
    // The same, from its matches before the edit (`before`, found by this object for
    // the text it had then): those away from the change are kept, moved by what it
    // added or took, and only the stretch around it is searched.
    [[nodiscard]] QList<Match> findAfterEdit(
        const Block& block, const QString& query, const QList<Match>& before);

private:
    // A piece of a long text and its fold, kept while the piece is unchanged.
    struct PieceFold {
        QString text;
        DocumentSearchFold fold;
    };
    struct Folded {
        // The text folded, held so that its storage is not reused for another.
        bool isString = false;
        BlockText kept;
        QString keptString;
        DocumentSearchFold fold;
        QList<PieceFold> pieces; // of a text in pieces
    };
    void collect(const Block& block, const QString& phrase, QList<Match>& matches);
    const DocumentSearchFold& foldOf(const Place& place, const BlockText& text);
    const DocumentSearchFold& foldOf(const Place& place, const QString& text);

    QHash<QUuid, Folded> m_blocks; // by block id: a block's text or banner title
    // The text each text block's matches were last found in.
    QHash<QUuid, BlockText> m_searched;
    QHash<QUuid, Folded> m_items; // by checklist item id
};

inline size_t qHash(const FindMatches::Place& place, size_t seed = 0)
{
    return qHashMulti(seed, place.blockId, place.todoId);
}
