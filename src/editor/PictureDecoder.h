// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ImageData.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QUuid>

#include <atomic>
#include <memory>

// Decodes pictures off the GUI thread: a photo of 5000 by 5000 pixels takes more
// than a hundred milliseconds to decode, which a scrolling view cannot wait for.
// The worker is given its own copy of the bytes (shared, not copied) and touches
// nothing else; the result comes back as decoded() on this object's thread. A
// decode already running that will cover a request is not started again. When
// the decoder goes away, decodes not yet begun are skipped and results of those
// running are dropped; nothing waits for them. At most two run at once, so a
// document of photos scrolled past does not take every core and the memory of
// a decode on each.
class PictureDecoder : public QObject {
    Q_OBJECT

public:
    explicit PictureDecoder(QObject* parent = nullptr);
    ~PictureDecoder() override;

    // Starts decoding the picture of the block, at least large enough to cover
    // needed, unless a decode of the same bytes that covers it is in flight.
    // Returns whether a decode was asked for (it may wait for others to end).
    bool request(const QUuid& blockId, const ImageData& data, QSize needed);
    [[nodiscard]] bool isDecoding(const QUuid& blockId) const { return m_inFlight.contains(blockId); }
    [[nodiscard]] int startedCount() const { return m_started; }
    static constexpr int maxRunning = 2;

Q_SIGNALS:
    // image is null when the bytes are no picture; full as ImageCache::decode tells it.
    void decoded(const QUuid& blockId, const ImageData& data, const QImage& image, bool full);

private:
    struct Pending {
        ImageData data;
        QSize needed; // empty: as large as allowed
        QSize rounded; // the same rounded up as decoding rounds it
    };
    void startWaiting();
    void finish(const QUuid& blockId, const Pending& pending, const QImage& image, bool full);

    // Asked for and not yet delivered, by block: waiting or running.
    QHash<QUuid, QList<Pending>> m_inFlight;
    QList<std::pair<QUuid, Pending>> m_waiting;
    int m_running = 0;
    std::shared_ptr<std::atomic_bool> m_gone = std::make_shared<std::atomic_bool>(false);
    int m_started = 0;
};
