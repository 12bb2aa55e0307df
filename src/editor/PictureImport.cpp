// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureImport.h"

#include "BlockEdits.h"
#include "EditorController.h"
#include "EditorLogging.h"
#include "IdText.h"
#include "ImageCache.h"
#include "PictureDecoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

// Takes a picked file to stored picture bytes in one block. request() notes the block and opens
// the chooser, and fileChosen() closes it and reads the file on the calling thread. importBytes()
// then has a pool thread try to decode the bytes, and finishCheck() writes the document back on
// the application's thread. m_blockID must be set before any bytes arrive, m_lastImport tells
// which import still counts, and m_checking counts the checks under way.
PictureImport::PictureImport(EditorController& editor)
    : QObject(&editor)
    , m_editor(editor)
{
}

void PictureImport::setChooserOpen(bool open)
{
    if (m_chooserOpen == open)
        return;
    m_chooserOpen = open;
    Q_EMIT chooserOpenChanged();
}

void PictureImport::request(const QString& blockId)
{
    // The block is set before the chooser opens, so whoever reacts to the opening already reads
    // the right id. Asking again for the same block still opens the chooser.
    if (m_blockID != blockId) {
        m_blockID = blockId;
        Q_EMIT blockIDChanged();
    }
    setChooserOpen(true);
}

void PictureImport::fileChosen(const QUrl& file)
{
    // Closing comes first: while the flag stayed true, the next request() would change nothing and
    // emit no signal.
    setChooserOpen(false);
    importFile(file);
}

void PictureImport::choiceCancelled()
{
    setChooserOpen(false);
}

void PictureImport::importFile(const QUrl& file)
{
    if (!file.isLocalFile()) {
        reportError(tr("Only files on this computer can be imported."));
        return;
    }
    QFile input(file.toLocalFile());
    if (!input.open(QIODevice::ReadOnly)) {
        qCWarning(lcEditor, "Picture import: %s: %s", qPrintable(input.fileName()),
            qPrintable(input.errorString()));
        return;
    }
    const QByteArray bytes = input.readAll();
    // readAll() returns what it got before a failure, so only error() tells a cut-off file from a
    // whole one.
    if (input.error() != QFileDevice::NoError) {
        qCWarning(lcEditor, "Picture import: %s: %s", qPrintable(input.fileName()),
            qPrintable(input.errorString()));
        return;
    }
    importBytes(bytes);
}

void PictureImport::importBytes(const QByteArray& bytes)
{
    if (m_blockID.isEmpty())
        return;
    // With imports 1 and 2 both under way m_lastImport is 2, so the result of 1 is dropped
    // whichever finishes first.
    const quint64 import = ++m_lastImport;
    ++m_checking;
    if (m_checking == 1)
        Q_EMIT checkingChanged();
    // Decoded as the editor would show it, small: a file the editor could not draw
    // (broken, no picture at all, or too large to decode) is refused here.
    QPointer<PictureImport> self(this);
    // The block id is captured by value because request() may name another block during the
    // decoding. The result is posted to the application object, as this object may be gone by
    // then; self is tested only once the call arrives there.
    QThreadPool::globalInstance()->start([self, import, blockId = m_blockID, bytes] {
        const bool decodes = PictureDecoding::accepts(bytes);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, import, blockId, bytes, decodes] {
                if (self)
                    self->finishCheck(import, blockId, bytes, decodes);
            },
            Qt::QueuedConnection);
    });
}

void PictureImport::finishCheck(quint64 import, const QString& blockId, const QByteArray& bytes, bool decodes)
{
    // Counted down before the check for a later import, or a replaced import would leave checking
    // true for good.
    --m_checking;
    if (m_checking == 0)
        Q_EMIT checkingChanged();
    // A later choice replaces this one.
    if (import != m_lastImport)
        return;
    if (!decodes) {
        reportError(tr("That file could not be opened as a picture."));
        return;
    }
    TovraDocument copy = m_editor.baseCopy();
    if (BlockEdits::setImageData(copy, idFromText(blockId), ImageData::fromBytes(bytes)))
        m_editor.write(std::move(copy), EditorController::ChangeAnimation::None);
}

void PictureImport::reportError(const QString& message)
{
    // An unset error differs from every string, so even an empty message sets hasError.
    if (m_error == message)
        return;
    m_error = message;
    Q_EMIT errorChanged();
}

void PictureImport::clearError()
{
    if (!m_error)
        return;
    m_error.reset();
    Q_EMIT errorChanged();
}

QUrl PictureImport::startFolder()
{
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // writableLocation() can name a folder that was never created, hence the test on disk.
        if (!folder.isEmpty() && QDir(folder).exists())
            return QUrl::fromLocalFile(folder);
    }
    return {};
}

QStringList PictureImport::nameFilters()
{
    QStringList patterns;
    const QMimeDatabase mimeTypes;
    for (const QByteArray& name : QImageReader::supportedMimeTypes()) {
        for (const QString& suffix : mimeTypes.mimeTypeForName(QString::fromLatin1(name)).suffixes()) {
            const QString pattern = QStringLiteral("*.") + suffix;
            // Several image types can share a suffix; each pattern is listed once, in order of
            // first appearance.
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    return {tr("Images (%1)").arg(patterns.join(u' '))};
}
