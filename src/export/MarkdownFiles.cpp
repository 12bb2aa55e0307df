#include "MarkdownFiles.h"

#include "ExportFileNames.h"
#include "ExportLogging.h"
#include "MarkdownDocument.h"
#include "PictureSpill.h"
#include "StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <vector>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace MarkdownFiles {

namespace {

// The process's file creation mask, read without changing it.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

// The atomic writer makes new files private; an exported file is an ordinary file
// the user shares, so a new one gets the mode any program would give it.
std::optional<QString> writeFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat existing { };
    const bool isNew = ::stat(nativePath.constData(), &existing) != 0;
    if (std::optional<QString> error = StoreFile::write(path, bytes))
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), *error);
    if (isNew)
        ::chmod(nativePath.constData(), 0666 & ~currentUmask());
    return std::nullopt;
}

} // namespace

std::optional<QString> writeDocument(
    const TovraDocument& document, const QString& markdownPath, Written* written)
{
    const QFileInfo info(markdownPath);
    const QString folderName = ExportFileNames::picturesFolderName(info.fileName());
    const MarkdownExport exported = documentToMarkdown(document, folderName);
    QStringList files;
    // A folder made for this export goes again when the export fails, with what was put in it.
    QString createdFolder;
    const auto fail = [&](const QString& error) -> std::optional<QString> {
        if (!createdFolder.isEmpty()) {
            for (const QString& file : std::as_const(files)) {
                if (!QFile::remove(file))
                    qCWarning(lcExport, "Export: %s of the failed export is left", qPrintable(file));
            }
            if (!QDir().rmdir(createdFolder))
                qCWarning(lcExport, "Export: %s of the failed export is left", qPrintable(createdFolder));
        }
        return error;
    };
    if (!exported.pictures.isEmpty()) {
        const QString folder = info.absolutePath() + u'/' + folderName;
        const QByteArray nativeFolder = QFile::encodeName(folder);
        if (::mkdir(nativeFolder.constData(), 0777) == 0)
            createdFolder = folder;
        else if (errno != EEXIST)
            return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), qt_error_string(errno));
        if (!QFileInfo(folder).isDir())
            return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), qt_error_string(ENOTDIR));
        for (const MarkdownPicture& picture : exported.pictures) {
            const QString path = info.absolutePath() + u'/' + picture.relativePath;
            const QByteArray bytes = picture.data.bytes();
            PictureSpill::release(picture.data.base64());
            if (std::optional<QString> error = writeFile(path, bytes))
                return fail(*error);
            files.append(path);
        }
    }
    if (std::optional<QString> error = writeFile(info.absoluteFilePath(), exported.markdown.toUtf8()))
        return fail(*error);
    files.prepend(info.absoluteFilePath());
    if (written)
        written->files += files;
    return std::nullopt;
}

std::optional<QString> writeDocuments(
    const QList<TovraDocument>& documents, const QString& folder, Written* written)
{
    QStringList titles;
    titles.reserve(documents.size());
    for (const TovraDocument& document : documents)
        titles.append(ExportFileNames::fileTitle(document));
    const QStringList stems = ExportFileNames::uniqueStems(titles);
    const QString base = QDir(folder).absolutePath();

    // Every file is synced before it replaces its name, and a sync waits for the disk:
    // several documents are written at once so that their syncs overlap. The files
    // are reported in store order all the same; after a failure no further document
    // is started, and the first failure in store order is returned.
    struct Outcome {
        Written written;
        std::optional<QString> error;
    };
    std::vector<Outcome> outcomes(size_t(documents.size()));
    std::atomic<bool> failed = false;
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8));
    for (qsizetype i = 0; i < documents.size(); ++i) {
        pool.start([&, i] {
            if (failed)
                return;
            Outcome& outcome = outcomes[size_t(i)];
            outcome.error = writeDocument(
                documents[i], base + u'/' + stems[i] + QStringLiteral(".md"), &outcome.written);
            if (outcome.error)
                failed = true;
        });
    }
    pool.waitForDone();
    std::optional<QString> firstError;
    for (const Outcome& outcome : outcomes) {
        if (outcome.error && !firstError)
            firstError = outcome.error;
        if (written)
            written->files += outcome.written.files;
    }
    return firstError;
}

} // namespace MarkdownFiles
