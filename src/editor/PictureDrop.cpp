// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDrop.h"

#include "AppState.h"
#include "DroppedFiles.h"
#include "EditorController.h"
#include "EditorLogging.h"
#include "ImageCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

// Follows a drag of picture files and turns the drop into image blocks. enter() decides from the
// file types whether a gap is shown at all, hover() then moves it, and insert() takes its place
// from m_row. Reading and checking run on a pool thread, and finish() is queued back to the
// application's thread, where the document is edited. m_busy counts the drops between those two
// steps.
PictureDrop::PictureDrop(EditorController& editor)
    : QObject(&editor)
    , m_editor(editor)
{
}

void PictureDrop::enter(const QList<QUrl>& urls)
{
    m_enteredUrls = urls;
    // One picture among the files is enough. This goes by type alone; the contents are tested only
    // after the drop.
    m_carriesPictures = std::any_of(urls.cbegin(), urls.cend(),
        [](const QUrl& url) { return DroppedFiles::kindByType(url) == DroppedFiles::Kind::Picture; });
}

void PictureDrop::enter(QObject* dragEvent)
{
    enter(DroppedFiles::urlsOf(dragEvent));
}

int PictureDrop::hover(int rowUnder, double yInRow, double rowHeight, bool aboveRows)
{
    if (!m_carriesPictures)
        return -1;
    setRow(DroppedFiles::insertionRow(rowUnder, yInRow, rowHeight, aboveRows, m_editor.blockCount()));
    return m_row;
}

// Only the gap is reset, so insert() has to run before this for the pictures to land in the gap
// shown; afterwards they go to the end.
void PictureDrop::leave()
{
    setRow(-1);
}

void PictureDrop::setRow(int row)
{
    // hover() may be called many times within one gap, and this keeps bindings from being woken
    // for nothing.
    if (m_row == row)
        return;
    m_row = row;
    Q_EMIT rowChanged();
}

void PictureDrop::insert(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // Held by the block before the gap, which stays where it is while the document
    // changes under a long read (typing, another drop).
    const QList<Block>& blocks = m_editor.blocks()->blocks();
    // With 5 blocks, row 2 is remembered as the id of blocks[1], and no gap (-1) becomes row 5,
    // after blocks[4]. An empty document gives row 0, so atStart keeps blocks[row - 1] from being
    // read.
    const int row = m_row < 0 ? int(blocks.size()) : std::min(m_row, int(blocks.size()));
    const bool atStart = row == 0;
    const QUuid after = atStart ? QUuid() : blocks[row - 1].id;
    ++m_busy;
    QPointer<PictureDrop> self(this);
    // The worker uses only its copies. self is merely passed along and tested on the application's
    // thread, since the object could be deleted at any moment while the files are read.
    QThreadPool::globalInstance()->start([self, atStart, after, paths] {
        QList<Read> files;
        for (const QString& path : paths) {
            Read read {{}, path, false};
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                read.bytes = file.readAll();
                // A read that broke off may have returned part of the file; clearing it makes the
                // file count as refused.
                if (file.error() != QFileDevice::NoError)
                    read.bytes.clear();
            } else {
                qCWarning(lcEditor, "Picture drop: %s: %s", qPrintable(path), qPrintable(file.errorString()));
            }
            // The same check as a chosen picture's: it must decode as the editor shows it.
            read.decodes = !read.bytes.isEmpty()
                && !ImageCache::decode(read.bytes, QSize(ImageCache::sizeStep, 0)).isNull();
            files.append(std::move(read));
        }
        // Posted to the application object, because this PictureDrop may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, atStart, after, files] {
                if (self)
                    self->finish(atStart, after, files);
            },
            Qt::QueuedConnection);
    });
}

void PictureDrop::finish(bool atStart, const QUuid& after, const QList<Read>& files)
{
    --m_busy;
    QList<Block> pictures;
    QStringList refused;
    for (const Read& file : files) {
        if (!file.decodes) {
            refused.append(QFileInfo(file.path).fileName());
            continue;
        }
        Block picture = Block::make(BlockType::Image);
        picture.imageData = ImageData::fromBytes(file.bytes);
        pictures.append(std::move(picture));
    }
    // Refused files are named in one message and do not hold back the others.
    if (!refused.isEmpty()) {
        m_editor.pictureImport()->reportError(
            tr("These files could not be opened as pictures: %1.").arg(refused.join(QStringLiteral(", "))));
    }
    const TovraDocument* target = m_editor.editTarget();
    if (target && !pictures.isEmpty()) {
        // The block the gap followed; the end when it went meanwhile.
        int index = 0;
        if (!atStart) {
            const int before = m_editor.indexIn(*target, after);
            // If the remembered block has moved to index 4, the pictures go in at 5; if it was
            // deleted, they go to the end.
            index = before < 0 ? int(target->blocks.size()) : before + 1;
        }
        const auto put = [&pictures](TovraDocument& run) {
            // The list is moved out, so this can deliver the pictures only once.
            run.blocks = std::move(pictures);
            return true;
        };
        m_editor.editRun(*target, index, 0, put, EditorController::ChangeAnimation::Added);
    }
    // Emitted even when there was no document to edit or no file decoded, so whoever waits for the
    // drop is released.
    Q_EMIT finished();
}
