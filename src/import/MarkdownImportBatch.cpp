// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownImportBatch.h"

#include "AppState.h"

#include <QCoreApplication>
#include <QDir>

namespace MarkdownImportBatch {

// Turns a list of file paths into documents, adds them to the app's state and words the result for
// a terminal or an alert. What is read here moves on into store, which makes the Outcome that both
// text functions start from. The room given here is worked out beforehand; the count addDocuments
// returns has the last word on what came in. A refused file takes up no room, so with room for 2
// and the first of three files refused, the other two are still read.
Read read(const QStringList& paths, Space space, int room, Timestamp now)
{
    Read result;
    for (const QString& path : paths) {
        if (result.documents.size() >= room) {
            result.leftOut.append(path);
            continue;
        }
        MarkdownImport::Read file = MarkdownImport::readFile(path, space, now);
        if (file.document)
            result.documents.append(std::move(*file.document));
        else
            result.refused.append({path, file.refusal, file.detail});
    }
    return result;
}

Outcome store(AppState& state, Read read, int limit)
{
    Outcome outcome;
    // Counted before the lists are moved out of read: 3 documents, 1 refused and 2 left out make 6
    // files.
    outcome.files = int(read.documents.size() + read.refused.size() + read.leftOut.size());
    outcome.refused = std::move(read.refused);
    outcome.leftOut = std::move(read.leftOut);
    // The ids are copied first because the documents themselves are moved into the state below.
    QList<QUuid> ids;
    for (const TovraDocument& document : std::as_const(read.documents))
        ids.append(document.id);
    const int added = state.addDocuments(std::move(read.documents), limit);
    // The count is taken as a run from the front: with 5 read and 3 added, the first three ids are
    // imported and the last two become empty names.
    outcome.imported = ids.first(added);
    // Documents read but refused by a space filled meanwhile are left out too; their
    // files are no longer known by name here, only by count.
    for (qsizetype i = added; i < ids.size(); ++i)
        outcome.leftOut.prepend(QString());
    return outcome;
}

Outcome run(AppState& state, const QStringList& paths, int limit)
{
    // A space already past its limit gives 0: with a limit of 10 and 12 counted, no file is opened
    // and every path is left out.
    const int room = qMax(0, limit - state.countedDocuments(state.currentSpace()));
    return store(state, read(paths, state.currentSpace(), room, state.now()), limit);
}

QString commandLineSummary(const Outcome& outcome, int limit)
{
    QStringList lines;
    for (const Refused& refused : outcome.refused)
        lines.append(QStringLiteral("%1: %2; not imported.")
                         .arg(QDir::toNativeSeparators(refused.path),
                             MarkdownImport::refusalText(refused.refusal, refused.detail, false)));
    const qsizetype count = outcome.imported.size();
    const auto files
        = [](qsizetype n) { return n == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(n); };
    // Only left-out files lead to the other wording; refused ones already have their own lines
    // above.
    if (outcome.leftOut.isEmpty()) {
        lines.append(QStringLiteral("Imported %1 %2.")
                         .arg(count)
                         .arg(count == 1 ? QStringLiteral("document") : QStringLiteral("documents")));
    } else {
        const QString why
            = QStringLiteral("a space holds at most %1 documents (archive one to make room); %2 "
                             "not imported.")
                  .arg(limit)
                  .arg(files(outcome.leftOut.size()));
        // The total includes refused files: 2 imported, 1 refused and 3 left out read "Imported 2
        // of 6 files".
        lines.append(count == 0 ? QStringLiteral("Nothing imported: %1").arg(why)
                                : QStringLiteral("Imported %1 of %2, then stopped: %3")
                                      .arg(count)
                                      .arg(files(outcome.files), why));
    }
    return lines.join(u'\n');
}

QString refusalsText(const Outcome& outcome)
{
    QStringList lines;
    for (const Refused& refused : outcome.refused) {
        // Only the last part of the path is shown, not the folders.
        lines.append(QCoreApplication::translate("MarkdownImport", "%1: %2")
                         .arg(QDir(refused.path).dirName(),
                             MarkdownImport::refusalText(refused.refusal, refused.detail)));
    }
    if (lines.isEmpty())
        return {};
    return QCoreApplication::translate("MarkdownImport", "Not imported:\n%1").arg(lines.join(u'\n'));
}

} // namespace MarkdownImportBatch
