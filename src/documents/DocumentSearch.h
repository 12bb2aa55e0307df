// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <atomic>

// The quick switcher's search over every document and spark: titles and the full
// text (text blocks, banner titles, checklist items), case- and accent-insensitive,
// the query's words in any order. A plain text search: no character of the query
// has a meaning of its own.
namespace DocumentSearch {

// The longest line a result shows; a longer one is cut around its match.
constexpr qsizetype lineLength = 160;
// Results beyond these are left out: the switcher shows a screenful.
constexpr int resultLimit = 50;

struct Result {
    QUuid documentId;
    bool isSpark = false;
    // The document's title; for a spark, the first line of its text. Where the
    // first of the query's words is in it ([start, start + length); length 0: none).
    QString title;
    qsizetype titleMatchStart = 0;
    qsizetype titleMatchLength = 0;
    // The line that matched, and where in it the match is ([start, start + length)).
    // For a match in the title alone the line is empty.
    QString line;
    qsizetype lineMatchStart = 0;
    qsizetype lineMatchLength = 0;
    // Where the match is: the block, a checklist item of it (null for the block's own
    // text or its banner title) and the position in that text.
    QUuid blockId;
    QUuid todoId;
    qsizetype position = 0;
};

// The query's words as they are compared: folded, each once, in the order typed.
[[nodiscard]] QStringList queryWords(const QString& query);

// The documents that hold every word of the query: those whose title holds them all
// first, then newest first (updatedAt, else createdAt). An empty query lists every
// document, newest first, with no line. Stops early, returning nothing, once
// `generation` no longer equals `mine` (a newer query came).
[[nodiscard]] QList<Result> search(const QList<TovraDocument>& documents, const QString& query,
    const std::atomic<int>* generation = nullptr, int mine = 0);

} // namespace DocumentSearch
