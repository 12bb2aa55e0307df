// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppActions.h"

#include "AppNotices.h"
#include "AppState.h"
#include "EditHistory.h"
#include "ExportFileNames.h"
#include "MarkdownDocument.h"
#include "MarkdownFiles.h"
#include "Services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QThreadPool>

namespace {
// Where the next save chooser opens: the folder of the last export of this run.
QString& lastMarkdownFolder()
{
    static QString folder;
    return folder;
}

// Every AppActions the QML engines made: each shows the notice of a finished export.
QList<AppActions*>& instances()
{
    static QList<AppActions*> all;
    return all;
}
}

AppActions::AppActions(QObject* parent)
    : QObject(parent)
{
    instances().append(this);
    if (EditHistory* history = EditHistory::of(Services::appState())) {
        connect(history, &EditHistory::changed, this, &AppActions::undoStateChanged);
        connect(history, &EditHistory::restoredElsewhere, this, &AppActions::undoNotice);
    }
}

AppActions::~AppActions()
{
    instances().removeOne(this);
}

void AppActions::setExportNotice(const QString& notice)
{
    if (m_exportNotice == notice)
        return;
    m_exportNotice = notice;
    Q_EMIT exportNoticeChanged();
}

void AppActions::clearExportNotice()
{
    setExportNotice({});
}

QString AppActions::exportNoticeFor(const QString& path)
{
    const QFileInfo file(path);
    QString folder = QDir::cleanPath(file.absolutePath());
    const QString home = QDir::cleanPath(QDir::homePath());
    if (folder == home)
        folder = QStringLiteral("~");
    else if (folder.startsWith(home + u'/') && home != QLatin1String("/"))
        folder = QStringLiteral("~") + folder.mid(home.size());
    return tr("Exported “%1” to %2.").arg(file.fileName(), QDir::toNativeSeparators(folder));
}

void AppActions::newDocument()
{
    if (AppState* state = Services::appState())
        state->createDocumentInCurrentSpace();
}

void AppActions::showAbout()
{
    if (AppNotices* notices = AppNotices::of(Services::appState()))
        notices->setShowAbout(true);
}

void AppActions::quit()
{
    QCoreApplication::quit();
}

void AppActions::undo()
{
    if (EditHistory* history = EditHistory::of(Services::appState()))
        history->undo();
}

void AppActions::redo()
{
    if (EditHistory* history = EditHistory::of(Services::appState()))
        history->redo();
}

bool AppActions::canUndo()
{
    const EditHistory* history = EditHistory::of(Services::appState());
    return history && history->canUndo();
}

bool AppActions::canRedo()
{
    const EditHistory* history = EditHistory::of(Services::appState());
    return history && history->canRedo();
}

QString AppActions::markdownFileName()
{
    const AppState* state = Services::appState();
    const TovraDocument* document = state ? state->openDocument() : nullptr;
    return ExportFileNames::safeStem(document ? ExportFileNames::fileTitle(*document) : QString())
        + QStringLiteral(".md");
}

QUrl AppActions::markdownFolder()
{
    QString folder = lastMarkdownFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

bool AppActions::exportAsMarkdown(const QUrl& file)
{
    AppState* state = Services::appState();
    const TovraDocument* document = state ? state->openDocument() : nullptr;
    if (!document)
        return false;
    // Qt's own chooser hands back a bare path for a name typed with a folder in it.
    const bool barePath = file.scheme().isEmpty() && QDir::isAbsolutePath(file.path());
    if (!file.isLocalFile() && !barePath) {
        AppNotices::of(state)->setLastError(
            tr("Export failed: %1 is not a file on this computer.").arg(file.toDisplayString()));
        return false;
    }
    const QString path = barePath ? file.path() : file.toLocalFile();
    lastMarkdownFolder() = QFileInfo(path).absolutePath();
    // Decoding and syncing megabytes of pictures would stall the window: the files are
    // written from a copy of the document (cheap, the pictures are shared) on a pool
    // thread, and a failure comes back to the alert on the main thread.
    QThreadPool::globalInstance()->start([document = *document, path] {
        const std::optional<QString> error = MarkdownFiles::writeDocument(document, path);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [error, path] {
                if (error) {
                    if (AppNotices* notices = AppNotices::of(Services::appState()))
                        notices->setLastError(tr("Export failed: %1").arg(*error));
                    return;
                }
                const QString notice = exportNoticeFor(path);
                for (AppActions* actions : std::as_const(instances())) {
                    // The same notice again still shows again.
                    actions->setExportNotice({});
                    actions->setExportNotice(notice);
                }
            },
            Qt::QueuedConnection);
    });
    return true;
}

void AppActions::copyAsMarkdown()
{
    const AppState* state = Services::appState();
    const TovraDocument* document = state ? state->openDocument() : nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!document || !clipboard)
        return;
    const QString markdown = documentMarkdownText(*document);
    // Plain text for every program, and the same text marked as Markdown for those that read it.
    auto* data = new QMimeData;
    data->setText(markdown);
    data->setData(QStringLiteral("text/markdown"), markdown.toUtf8());
    clipboard->setMimeData(data);
}
