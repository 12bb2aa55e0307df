// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportCommand.h"

#include "MarkdownFiles.h"
#include "StoreFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace ExportCommand {

namespace {

// Runs the command-line requests that need no window and turns each into an exit status. run()
// first scans the raw arguments and returns nullopt when none concerns it; otherwise it builds a
// console application, parses properly, and answers help, version or export in that order.
// exportMarkdown() checks the target folder, loads the store and has the documents written. Status
// 0 means done or nothing to export, 1 a failed export, and 2 arguments that could not be used.
// Messages go to stderr, so an export's stdout holds only the paths written.
void printLine(FILE* stream, const QString& text)
{
    // fputs() rather than printf(): a "%" in a path must come out as it is.
    std::fputs(qPrintable(text), stream);
    std::fputc('\n', stream);
}

int fail(const QString& message)
{
    printLine(stderr, QStringLiteral("tovra: ") + message);
    return 1;
}

bool asksForCommand(int argc, char** argv)
{
    // Compares plain strings because no application object exists yet; Qt allows one at a time,
    // and after nullopt the caller needs to make its own. The prefix test accepts both
    // "--export-markdown out" and "--export-markdown=out". A misspelt "--export-markdownx" also
    // passes here, and the parser then refuses it.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-h" || argument == "-?" || argument == "--help" || argument == "--help-all"
            || argument == "-v" || argument == "--version" || argument.starts_with("--export-markdown"))
            return true;
    }
    return false;
}

int exportMarkdown(const QString& folder)
{
    const QFileInfo target(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    // exists() follows links, so a link to a folder is accepted and a dangling link counts as
    // missing. The folder is checked before the store is loaded, so a wrong target ends early.
    if (!target.exists())
        return fail(QStringLiteral("%1: no such folder; nothing was exported.").arg(shown));
    if (!target.isDir())
        return fail(QStringLiteral("%1: not a folder; nothing was exported.").arg(shown));
    // Creating entries in a folder takes both write and search permission on it.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return fail(QStringLiteral("%1: %2; nothing was exported.").arg(shown, qt_error_string(errno)));

    // Found without creating its folder: the export touches nothing of the app's.
    const QString store = StoreFile::storePath();
    if (store.isEmpty())
        return fail(QStringLiteral("could not locate the data folder; nothing was exported."));
    const StoreFile::LoadResult loaded = StoreFile::load(store);
    switch (loaded.status) {
    case StoreFile::LoadResult::Status::unreadable:
        return fail(QStringLiteral("could not read the documents in %1; nothing was exported.")
                        .arg(QDir::toNativeSeparators(store)));
    // A store that does not exist is no failure: there is nothing to export, so the status is 0,
    // unlike for one that cannot be read.
    case StoreFile::LoadResult::Status::missing:
        printLine(stderr,
            QStringLiteral("No documents to export: %1 does not exist yet.")
                .arg(QDir::toNativeSeparators(store)));
        return 0;
    case StoreFile::LoadResult::Status::loaded:
        break;
    }

    MarkdownFiles::Written written;
    const std::optional<QString> error = MarkdownFiles::writeDocuments(loaded.documents, folder, &written);
    // Printed before the error is looked at, so files that were written are listed even when the
    // export as a whole fails.
    for (const QString& file : written.files)
        printLine(stdout, QDir::toNativeSeparators(file));
    // stdout is buffered when it goes to a pipe or file; flushing keeps the paths ahead of the
    // messages on stderr if both end in the same place.
    std::fflush(stdout);
    if (error) {
        // A document refused for a link in its way leaves the others written; each
        // refusal is told.
        for (const QString& each : std::as_const(written.errors))
            printLine(stderr, QStringLiteral("tovra: ") + each);
        return 1;
    }
    const qsizetype count = loaded.documents.size();
    // The count is of documents, not of the files listed. The folder is filled in last, so a "%1"
    // in its name is not taken for a place to fill.
    printLine(stderr,
        QStringLiteral("Exported %1 %2 into %3.")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("document") : QStringLiteral("documents"))
            .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
    return 0;
}

} // namespace

std::optional<int> run(int argc, char** argv)
{
    if (!asksForCommand(argc, argv))
        return std::nullopt;

    // The core application needs no display, so the commands also work on a bare console.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVRA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tovra, a calm writing app. Without options it opens its window."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption exportOption(QStringLiteral("export-markdown"),
        QStringLiteral(
            "Write every document of every space as a Markdown file into <folder>, which must "
            "exist, with the pictures beside them, then exit. Files of the same name are replaced; "
            "a symbolic link in their place is left alone and reported. "
            "The store is only read, so this works while Tovra runs."),
        QStringLiteral("folder"));
    parser.addOption(exportOption);
    // Run by the import's own command (it comes here only for the help text).
    parser.addOption(QCommandLineOption(QStringLiteral("import-markdown"),
        QStringLiteral("Import each Markdown file named after it as a work document, with the pictures it "
                       "names beside it, then exit. While Tovra runs, it imports them; otherwise they go "
                       "into the store directly. Exits 1 when a space's limit of five documents stops the "
                       "import or a file is refused.")));

    // parse() reports a bad command line and returns, where process() would end the program
    // itself. In exchange, help and version have to be answered by hand below.
    if (!parser.parse(QCoreApplication::arguments())) {
        printLine(stderr, QStringLiteral("tovra: ") + parser.errorText());
        printLine(stderr, QStringLiteral("Try 'tovra --help'."));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printLine(stdout, QStringLiteral("tovra ") + QCoreApplication::applicationVersion());
        return 0;
    }
    // The folder is the option's value, not a positional argument, so "--export-markdown out
    // extra" is refused for "extra".
    if (!parser.positionalArguments().isEmpty()) {
        printLine(stderr,
            QStringLiteral("tovra: unexpected argument '%1'.").arg(parser.positionalArguments().first()));
        printLine(stderr, QStringLiteral("Try 'tovra --help'."));
        return 2;
    }
    const QString folder = parser.value(exportOption);
    // Reached with "--export-markdown=". The option with nothing after it already fails in
    // parse(), with status 2.
    if (folder.isEmpty())
        return fail(QStringLiteral("--export-markdown needs a folder."));
    return exportMarkdown(folder);
}

} // namespace ExportCommand
