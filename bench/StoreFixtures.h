// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>

// Stores generated for the benchmarks, the same on every run (fixed random seed).
namespace StoreFixtures {

// 5 work documents of 50 blocks each and 200 sparks.
[[nodiscard]] QList<TovraDocument> typicalStore();

// 5 work documents of 200 blocks each, holding 10 pictures of 4 MB of random bytes in
// all (two per document), and 2,000 sparks: about 55 MB of JSON.
[[nodiscard]] QList<TovraDocument> heavyStore();

// One work document of `blockCount` blocks of prose, headings, quotes, code and
// checklists, without pictures.
[[nodiscard]] TovraDocument longDocument(int blockCount);

// `documentCount` work documents: the first (the one the app opens) is
// longDocument(blockCount), the others have 50 blocks each.
[[nodiscard]] QList<TovraDocument> sizedStore(int blockCount, int documentCount);

// Words of a made-up text of `size` characters, a line feed after every
// `wordsPerParagraph` words (0: one line), the same on every run.
[[nodiscard]] QString madeUpText(qsizetype size, int wordsPerParagraph);

// A heading and one body block holding 2,000,000 characters in 5,000 paragraphs.
[[nodiscard]] TovraDocument longTextDocument();

} // namespace StoreFixtures
