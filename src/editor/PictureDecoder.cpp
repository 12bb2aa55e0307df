// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoder.h"

#include "Base64Reader.h"
#include "ImageCache.h"
#include "PictureMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {
// Whether a decode for the need asked covers the need wanted (both rounded): a
// JPEG may decode a little smaller than the rounded need, and is asked again
// when that does not cover the view.
bool covers(QSize asked, QSize wanted)
{
    if (asked.width() <= 0)
        return true;
    if (wanted.width() <= 0)
        return false;
    return asked.width() >= wanted.width() && asked.height() >= wanted.height();
}
}

PictureDecoder::PictureDecoder(QObject* parent)
    : QObject(parent)
{
}

PictureDecoder::~PictureDecoder()
{
    m_gone->store(true);
}

bool PictureDecoder::request(const QUuid& blockId, const ImageData& data, QSize needed)
{
    if (data.isEmpty())
        return false;
    const Pending pending {data, needed, ImageCache::roundedNeed(needed)};
    QList<Pending>& running = m_inFlight[blockId];
    for (const Pending& other : running) {
        if (other.data == data && covers(other.rounded, pending.rounded))
            return false;
    }
    running.append(pending);
    ++m_started;
    m_waiting.append({blockId, pending});
    startWaiting();
    return true;
}

void PictureDecoder::startWaiting()
{
    // The newest first: when scrolling, that is the picture now on screen.
    while (m_running < maxRunning && !m_waiting.isEmpty()) {
        const auto [blockId, pending] = m_waiting.takeLast();
        ++m_running;
        QPointer<PictureDecoder> self(this);
        QThreadPool::globalInstance()->start([self, gone = m_gone, blockId, pending] {
            if (gone->load())
                return;
            bool full = false;
            QImage image;
            {
                // Read straight from the text: no copy of the picture file is made.
                Base64Reader file(pending.data.base64());
                image = ImageCache::decode(&file, pending.needed, &full);
            }
            if (gone->load())
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, blockId, pending, image = std::move(image), full] {
                    if (self)
                        self->finish(blockId, pending, image, full);
                },
                Qt::QueuedConnection);
        });
    }
}

void PictureDecoder::finish(const QUuid& blockId, const Pending& pending, const QImage& image, bool full)
{
    --m_running;
    const auto found = m_inFlight.find(blockId);
    if (found != m_inFlight.end()) {
        for (qsizetype i = 0; i < found->size(); ++i) {
            const Pending& other = found->at(i);
            if (other.needed == pending.needed && other.data.identity() == pending.data.identity()) {
                found->removeAt(i);
                break;
            }
        }
        if (found->isEmpty())
            m_inFlight.erase(found);
    }
    Q_EMIT decoded(blockId, pending.data, image, full);
    // The decode's own buffers went with its worker's task.
    PictureMemory::released();
    startWaiting();
}
