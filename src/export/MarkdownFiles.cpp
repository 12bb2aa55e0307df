// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownFiles.h"

#include "ExportFileNames.h"
#include "ExportFolder.h"
#include "ExportLogging.h"
#include "MarkdownDocument.h"
#include "PictureSpill.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <vector>

namespace MarkdownFiles {

namespace {

// The document as `fileName` inside `folder`, its pictures in a folder beside it.
std::optional<QString> writeInto(
    const TovraDocument& document, const ExportFolder& folder, const QString& fileName, Written* written)
{
    // The same name goes into the links in the Markdown and into the folder made on disk below, so
    // the two agree.
    const QString folderName = ExportFileNames::picturesFolderName(fileName);
    const MarkdownExport exported = documentToMarkdown(document, folderName);
    QStringList files;
    std::optional<ExportFolder> pictures;
    // A folder made for this export goes again when the export fails, with what was put in it.
    bool createdFolder = false;
    QStringList picturesWritten;
    // Undoes a failed export only when this call made the folder; a folder that was already there
    // keeps its files, new ones included. The pictures go first because removeFolder() takes only
    // an empty folder. `pictures` may be dereferenced here since `createdFolder` is set only by
    // the subfolder() call that fills it.
    const auto fail = [&](const QString& error) -> std::optional<QString> {
        if (createdFolder) {
            for (const QString& name : std::as_const(picturesWritten)) {
                if (!pictures->remove(name))
                    qCWarning(lcExport, "Export: %s of the failed export is left",
                        qPrintable(pictures->pathOf(name)));
            }
            if (!folder.removeFolder(folderName))
                qCWarning(lcExport, "Export: %s of the failed export is left", qPrintable(pictures->path()));
        }
        return error;
    };
    if (!exported.pictures.isEmpty()) {
        pictures.emplace(folder.subfolder(folderName, &createdFolder));
        if (!pictures->isOpen())
            return pictures->error();
        for (const MarkdownPicture& picture : exported.pictures) {
            // writeFile() takes a plain name, so "notes_files/picture-1.png" is cut to
            // "picture-1.png".
            const QString name = QFileInfo(picture.relativePath).fileName();
            const QByteArray bytes = picture.data.bytes();
            PictureSpill::release(picture.data.base64());
            if (std::optional<QString> error = pictures->writeFile(name, bytes))
                return fail(*error);
            // Listed only after a successful write: if the third picture fails, fail() removes the
            // first two.
            picturesWritten.append(name);
            files.append(pictures->pathOf(name));
        }
        // The renames in the pictures folder are synced before the Markdown that links to them
        // takes its name.
        pictures->sync();
    }
    if (std::optional<QString> error = folder.writeFile(fileName, exported.markdown.toUtf8()))
        return fail(*error);
    // Written last but reported first. The list reaches `written` only here, so a failed document
    // adds no files to it.
    files.prepend(folder.pathOf(fileName));
    if (written)
        written->files += files;
    return std::nullopt;
}

} // namespace

std::optional<QString> writeDocument(
    const TovraDocument& document, const QString& markdownPath, Written* written)
{
    const QFileInfo info(markdownPath);
    const ExportFolder folder(info.absolutePath());
    if (!folder.isOpen())
        return folder.error();
    std::optional<QString> error = writeInto(document, folder, info.fileName(), written);
    // Runs after a failure too, when writeInto() may have removed the pictures folder again.
    folder.sync();
    if (error && written)
        written->errors.append(*error);
    return error;
}

std::optional<QString> writeDocuments(
    const QList<TovraDocument>& documents, const QString& folderPath, Written* written)
{
    const ExportFolder folder(QDir(folderPath).absolutePath());
    if (!folder.isOpen()) {
        if (written)
            written->errors.append(folder.error());
        return folder.error();
    }
    QStringList titles;
    titles.reserve(documents.size());
    for (const TovraDocument& document : documents)
        titles.append(ExportFileNames::fileTitle(document));
    // Made from all titles before any task starts, so no two tasks write to the same name;
    // `stems[i]` belongs to `documents[i]`.
    const QStringList stems = ExportFileNames::uniqueStems(titles);

    // Every file is synced before it replaces its name, and a sync waits for the disk:
    // several documents are written at once so that their syncs overlap. The files
    // are reported in store order all the same.
    struct Outcome {
        Written written;
        std::optional<QString> error;
    };
    // Sized up front: each task fills its own element without a lock, and no element moves. A
    // document that was never started keeps an empty outcome, with no files and no error.
    std::vector<Outcome> outcomes(size_t(documents.size()));
    std::atomic<bool> failed = false;
    QThreadPool pool;
    // One core still gives 2 threads, and 16 give 8.
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8));
    for (qsizetype i = 0; i < documents.size(); ++i) {
        // `i` is copied because the loop goes on changing it; the rest is captured by reference
        // and outlives the tasks through waitForDone().
        pool.start([&, i] {
            // Looked at once, before the work begins: a document already being written is
            // finished.
            if (failed)
                return;
            Outcome& outcome = outcomes[size_t(i)];
            outcome.error
                = writeInto(documents[i], folder, stems[i] + QStringLiteral(".md"), &outcome.written);
            if (outcome.error && !ExportFolder::isLinkRefusal(*outcome.error))
                failed = true;
        });
    }
    pool.waitForDone();
    // One sync after the last task covers the renames of all the documents.
    folder.sync();
    std::optional<QString> firstError;
    // Goes by position, not by time: if the fifth document fails before the second does, the
    // second's error is still the one returned.
    for (const Outcome& outcome : outcomes) {
        if (outcome.error && !firstError)
            firstError = outcome.error;
        if (written) {
            written->files += outcome.written.files;
            if (outcome.error)
                written->errors.append(*outcome.error);
        }
    }
    return firstError;
}

} // namespace MarkdownFiles
