// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownImporter.h"

#include "AppNotices.h"
#include "AppState.h"
#include "Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>
#include <QThreadPool>

// Takes Markdown files from chooser or caller to stored documents in two stages, with the reading
// on a pool thread and the storing back on the application's thread. importUrls() and
// importFiles() clean up their input and end in importPaths(), which counts the room left, starts
// the read and posts its result to finish(). finish() stores the batch, opens the first document
// and then calls the callback, where importFiles() raises its alerts. Several imports may run at
// once, and m_running counts them for busy.
MarkdownImporter* MarkdownImporter::of(AppState* state)
{
    if (!state)
        return nullptr;
    if (auto* existing = state->findChild<MarkdownImporter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new MarkdownImporter(state);
}

MarkdownImporter* MarkdownImporter::create(QQmlEngine*, QJSEngine*)
{
    MarkdownImporter* importer = of(Services::appState());
    // The state owns it; the engine must never delete it.
    if (importer)
        QJSEngine::setObjectOwnership(importer, QJSEngine::CppOwnership);
    return importer;
}

MarkdownImporter::MarkdownImporter(AppState* state)
    : QObject(state)
    , m_state(state)
    , m_limit(AppState::documentLimit)
{
}

QStringList MarkdownImporter::nameFilters()
{
    return {tr("Markdown (*.md *.markdown)"), tr("All files (*)")};
}

QUrl MarkdownImporter::startFolder() const
{
    if (!m_lastFolder.isEmpty())
        return QUrl::fromLocalFile(m_lastFolder);
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QDir(folder).exists())
            return QUrl::fromLocalFile(folder);
    }
    return {};
}

void MarkdownImporter::importUrls(const QList<QUrl>& files)
{
    QStringList paths;
    QStringList remote;
    for (const QUrl& file : files) {
        if (file.isLocalFile())
            paths.append(file.toLocalFile());
        else
            remote.append(file.toDisplayString());
    }
    if (!remote.isEmpty()) {
        AppNotices::of(m_state)->setLastError(
            tr("Only files on this computer can be imported:\n%1").arg(remote.join(u'\n')));
    }
    if (!paths.isEmpty())
        importFiles(paths);
}

void MarkdownImporter::importFiles(const QStringList& given)
{
    QStringList paths;
    for (const QString& path : given) {
        const QUrl url(path);
        paths.append(QFileInfo(url.isLocalFile() ? url.toLocalFile() : path).absoluteFilePath());
    }
    if (paths.isEmpty())
        return;
    // Remembered before anything is read, so the chooser starts here next time even if the files
    // are refused.
    if (m_lastFolder != QFileInfo(paths.first()).absolutePath()) {
        m_lastFolder = QFileInfo(paths.first()).absolutePath();
        Q_EMIT startFolderChanged();
    }
    importPaths(paths, [this](const MarkdownImportBatch::Outcome& outcome) {
        if (!outcome.leftOut.isEmpty())
            AppNotices::of(m_state)->setShowDocLimitNudge(true);
        const QString refusals = MarkdownImportBatch::refusalsText(outcome);
        if (!refusals.isEmpty())
            AppNotices::of(m_state)->setLastError(refusals);
    });
}

void MarkdownImporter::importPaths(const QStringList& paths, Done done)
{
    if (!m_state)
        return;
    // The room is counted now and again when the documents are stored: files beyond
    // it are not read at all.
    const Space space = m_state->currentSpace();
    // Never negative: with a limit of 10 and 12 documents counted, the room is 0, not -2.
    const int room = qMax(0, m_limit - m_state->countedDocuments(space));
    const Timestamp now = m_state->now();
    ++m_running;
    // Only the first of overlapping imports changes busy, and finish() signals again when the last
    // one ends.
    if (m_running == 1)
        Q_EMIT busyChanged();
    // The importer may be destroyed during the read. The worker only carries this pointer along;
    // it is tested and used on the application's thread.
    QPointer<MarkdownImporter> self(this);
    QThreadPool::globalInstance()->start([self, paths, space, room, now, done = std::move(done)] {
        MarkdownImportBatch::Read read = MarkdownImportBatch::read(paths, space, room, now);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        // Posted to the application object rather than to the importer, which may be gone by now.
        // The queued call runs in the application's thread, where the state can be used.
        QMetaObject::invokeMethod(
            application,
            [self, read = std::move(read), done]() mutable {
                if (self)
                    self->finish(std::move(read), done);
            },
            Qt::QueuedConnection);
    });
}

void MarkdownImporter::finish(MarkdownImportBatch::Read read, const Done& done)
{
    // Counted down before the check of the state, so that busy ends even when there is nothing
    // left to store into.
    --m_running;
    if (m_running == 0)
        Q_EMIT busyChanged();
    if (!m_state)
        return;
    // The limit is passed again because documents may have been added since the room was counted.
    const MarkdownImportBatch::Outcome outcome
        = MarkdownImportBatch::store(*m_state, std::move(read), m_limit);
    if (!outcome.imported.isEmpty())
        m_state->openDocumentWithId(outcome.imported.first());
    if (done)
        done(outcome);
    // Sent with 0 as well, when no file became a document.
    Q_EMIT finished(int(outcome.imported.size()));
}
