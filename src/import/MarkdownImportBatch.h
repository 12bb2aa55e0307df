// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MarkdownImport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

class AppState;

// Several Markdown files brought into the store at once, in two steps: reading
// (blocking work, for a worker thread), then storing (on the state's thread). Only
// whole documents are stored, with every picture they hold, in one change of the list
// and so in one save; the files that would take the space over its limit are not read
// at all, and so are left out whole.
namespace MarkdownImportBatch {

struct Refused {
    QString path;
    MarkdownImport::Refusal refusal = MarkdownImport::Refusal::None;
    QString detail;
};

// What reading made of the files.
struct Read {
    QList<TovraDocument> documents; // in the order of the files
    QList<Refused> refused;
    QStringList leftOut; // not read: the space had no room for them
};

// What an import did.
struct Outcome {
    QList<QUuid> imported; // in the order of the files
    QList<Refused> refused;
    QStringList leftOut; // not imported: the space was full
    int files = 0;

    [[nodiscard]] bool complete() const { return refused.isEmpty() && leftOut.isEmpty(); }
};

// Reads the files in order until `room` documents are made; the rest are left out.
[[nodiscard]] Read read(const QStringList& paths, Space space, int room, Timestamp now);

// Stores what was read into `state`, as far as the space's `limit` allows.
[[nodiscard]] Outcome store(AppState& state, Read read, int limit);

// Both steps at once, on the calling thread, into the state's current space. `limit`
// is the number of documents a space holds; only measurements lift it.
[[nodiscard]] Outcome run(AppState& state, const QStringList& paths, int limit);

// The outcome in plain English, as the command line prints it: "Imported 2
// documents." or how many came in and why the others did not, one line per file
// refused.
[[nodiscard]] QString commandLineSummary(const Outcome& outcome, int limit);
// The same in the user's language, for the window's alert; empty when every file
// came in (the limit has its own alert, so it is not repeated here).
[[nodiscard]] QString refusalsText(const Outcome& outcome);

} // namespace MarkdownImportBatch
