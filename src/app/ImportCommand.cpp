// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportCommand.h"

#include "AppState.h"
#include "ImportRequest.h"
#include "MarkdownImportBatch.h"
#include "SingleInstance.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <string_view>

namespace ImportCommand {

namespace {

// How long the running app may take to answer: it reads every file first.
constexpr int answerTimeoutMs = 10 * 60 * 1000;

void printLine(const QString& text)
{
    std::fputs(qPrintable(text), stderr);
    std::fputc('\n', stderr);
}

// Hands back the status it was given, so a caller can report and leave in one statement: 1 unless
// told otherwise, 2 where the arguments themselves are at fault.
int fail(const QString& message, int status = 1)
{
    printLine(QStringLiteral("tovra: ") + message);
    return status;
}

// Reads the raw arguments, so run() can decline before it makes a QCoreApplication; a process may
// have only one application object at a time.
bool asksForImport(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--import-markdown")
            return true;
    }
    return false;
}

// The import in this process, holding the store's lock.
int importHere(const QString& storePath, const QStringList& paths)
{
    AppState state(storePath);
    if (const std::optional<QString> error = state.loadError())
        return fail(*error + QStringLiteral("\nNothing was imported."));
    // A failed save arrives as a signal, not a return value, so its message is kept here and
    // looked at once flushPendingSave() has returned.
    std::optional<QString> saveError;
    QObject::connect(
        &state, &AppState::saveFailed, [&saveError](const QString& message) { saveError = message; });
    const MarkdownImportBatch::Outcome outcome
        = MarkdownImportBatch::run(state, paths, AppState::documentLimit);
    // Waits until the store is on disk; a failure has been told by then.
    state.flushPendingSave();
    if (saveError)
        return fail(*saveError + QStringLiteral("\nNothing was imported."));
    printLine(MarkdownImportBatch::commandLineSummary(outcome, AppState::documentLimit));
    // The summary is printed either way; an incomplete outcome ends with 1 even though the store
    // was saved without error.
    return outcome.complete() ? 0 : 1;
}

} // namespace

std::optional<int> run(int argc, char** argv)
{
    if (!asksForImport(argc, argv))
        return std::nullopt;
    QCoreApplication application(argc, argv);
    // Qt builds its per-application folders from these names, so they are set before the data path
    // is asked for.
    QCoreApplication::setApplicationName(QStringLiteral("Tovra"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tovra"));

    QStringList paths;
    // After "--" everything is a file name: "--import-markdown -- -notes.md" imports -notes.md,
    // while without the "--" it is refused as an unexpected option.
    bool optionsEnded = false;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (!optionsEnded && argument == QLatin1String("--import-markdown"))
            continue;
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(u'-'))
            return fail(
                QStringLiteral("unexpected option '%1' beside --import-markdown.\nTry 'tovra --help'.")
                    .arg(argument),
                2);
        // Named from the command's folder, not the running app's.
        paths.append(QFileInfo(argument).absoluteFilePath());
    }
    if (paths.isEmpty())
        return fail(QStringLiteral("--import-markdown needs one or more Markdown files."), 2);

    const std::optional<QString> storePath = StoreFile::dataPath();
    if (!storePath)
        return fail(QStringLiteral("could not locate the data folder; nothing was imported."));
    // Encoded before anyone is asked, so the size limit holds whether or not the app is running.
    // The list is not empty here, so nullopt can only mean the line is too long.
    const std::optional<QByteArray> request = ImportRequest::encode(paths);
    if (!request)
        return fail(
            QStringLiteral("too many files at once; nothing was imported. Import them in smaller groups."),
            2);

    QByteArray answer;
    // A non-null instance means this process serves the store now. It stays in scope until
    // importHere() has returned, so the claim covers the whole import.
    const std::unique_ptr<SingleInstance> instance
        = SingleInstance::claimOrAsk(*storePath, *request, &answer, answerTimeoutMs);
    if (instance)
        return importHere(*storePath, paths);
    // An empty answer fails to decode too, as it lacks the leading word, so silence and a garbled
    // reply end in the same message.
    const std::optional<ImportRequest::Answer> told = ImportRequest::decodeAnswer(answer);
    if (!told)
        return fail(
            QStringLiteral("Tovra is running but did not answer; the files may not have been imported."));
    printLine(told->message);
    return told->status;
}

} // namespace ImportCommand
