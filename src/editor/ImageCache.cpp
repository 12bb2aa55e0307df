// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageCache.h"

#include "Base64Reader.h"
#include "PictureMemory.h"

#include <QBuffer>
#include <QImageReader>

namespace {
qint64 bytesOf(const QImage& image)
{
    return image.sizeInBytes();
}

int roundUp(int value)
{
    return (value + ImageCache::sizeStep - 1) / ImageCache::sizeStep * ImageCache::sizeStep;
}

// The size a picture of the source size is decoded to: the smallest that covers
// needed at the picture's own aspect ratio, never larger than the source or the
// largest side allowed. A JPEG decodes at a half, a quarter or an eighth of its
// size for no more than the pixels it makes, while any other size is first
// decoded at the next such fraction and then scaled: so when one of those
// fractions covers the need and is no larger, it is taken as it is.
QSize decodedSize(QSize source, QSize needed, bool reducedWhileDecoding = false)
{
    QSize bound = source.scaled(ImageCache::maxDecodedSide, ImageCache::maxDecodedSide, Qt::KeepAspectRatio);
    if (source.width() <= ImageCache::maxDecodedSide && source.height() <= ImageCache::maxDecodedSide)
        bound = source;
    if (needed.width() <= 0)
        return bound;
    const QSize rounded(roundUp(needed.width()), needed.height() > 0 ? roundUp(needed.height()) : 0);
    const qreal scale
        = qMax(qreal(rounded.width()) / source.width(), qreal(rounded.height()) / source.height());
    const QSize covering(qMax(1, qCeil(source.width() * scale)), qMax(1, qCeil(source.height() * scale)));
    const QSize chosen = covering.width() < bound.width() ? covering : bound;
    if (reducedWhileDecoding) {
        for (const int denominator : {8, 4, 2}) {
            const QSize reduced((source.width() + denominator - 1) / denominator,
                (source.height() + denominator - 1) / denominator);
            if (reduced.width() >= needed.width() && reduced.height() >= needed.height()
                && reduced.width() <= chosen.width() && reduced.height() <= chosen.height())
                return reduced;
        }
    }
    return chosen;
}
}

QImage ImageCache::image(const QUuid& blockId, const ImageData& data, QSize needed)
{
    bool covers = false;
    const QImage held = cached(blockId, data, needed, &covers);
    if (covers)
        return held;
    if (data.isEmpty())
        return {};
    ++m_decodeCount;
    bool full = false;
    // Read straight from the text: no copy of the picture file is made.
    Base64Reader file(data.base64());
    QImage decoded = decode(&file, needed, &full);
    if (decoded.isNull())
        return {};
    insert(blockId, data, decoded, full);
    return decoded;
}

QImage ImageCache::cached(const QUuid& blockId, const ImageData& data, QSize needed, bool* covers)
{
    *covers = false;
    const auto found = m_entries.find(blockId);
    if (found == m_entries.end())
        return {};
    if (data.isEmpty() || !(found->data == data)) {
        // The block's bytes were replaced: what is held is another picture.
        m_cost -= bytesOf(found->image);
        m_entries.erase(found);
        PictureMemory::released();
        return {};
    }
    const QSize have = found->image.size();
    *covers = found->full
        || (needed.width() > 0 && have.width() >= needed.width() && have.height() >= needed.height());
    found->lastUse = ++m_clock;
    return found->image;
}

void ImageCache::insert(const QUuid& blockId, const ImageData& data, const QImage& image, bool full)
{
    if (image.isNull())
        return;
    const auto found = m_entries.find(blockId);
    if (found != m_entries.end()) {
        // A smaller decode that arrives late does not replace a sharper one.
        const bool sameBytes = found->data == data;
        if (sameBytes && (found->full || found->image.width() >= image.width()) && !full) {
            found->lastUse = ++m_clock;
            return;
        }
        m_cost -= bytesOf(found->image);
        m_entries.erase(found);
        PictureMemory::released();
    }
    m_cost += bytesOf(image);
    m_entries.insert(blockId, Entry {data, image, full, ++m_clock});
    evict();
}

void ImageCache::evict()
{
    // Least recently used first; the picture just decoded stays even when it alone
    // is over the budget.
    while (m_cost > m_budget && m_entries.size() > 1) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_cost -= bytesOf(oldest->image);
        m_entries.erase(oldest);
        PictureMemory::released();
    }
}

QSize ImageCache::roundedNeed(QSize needed)
{
    if (needed.width() <= 0)
        return {};
    return QSize(roundUp(needed.width()), needed.height() > 0 ? roundUp(needed.height()) : 0);
}

QSize ImageCache::shownSize(const ImageData& data)
{
    if (data.isEmpty())
        return {};
    Base64Reader file(data.base64());
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

QImage ImageCache::decode(const QByteArray& bytes, QSize needed, bool* full)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, needed, full);
}

QImage ImageCache::decode(QIODevice* file, QSize needed, bool* full)
{
    QImageReader reader(file);
    reader.setAllocationLimit(allocationLimitMB);
    reader.setAutoTransform(true);

    // The header's size, when the format tells it: refuse what could never be
    // allocated before decoding a single row, and shrink large photos while
    // decoding (JPEG then decodes at a fraction of the work).
    const QSize stored = reader.size();
    if (stored.isValid()) {
        const qint64 pixels = qint64(stored.width()) * stored.height();
        if (stored.isEmpty() || pixels * 4 > qint64(allocationLimitMB) * 1024 * 1024 * 8)
            return {};
        // A picture turned by its orientation tag is shown the other way round;
        // the scaled size is given the way it is stored.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shown = turned ? stored.transposed() : stored;
        const QSize target = decodedSize(shown, needed, reader.format() == "jpeg");
        if (target != shown)
            reader.setScaledSize(turned ? target.transposed() : target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    const QSize target = decodedSize(image.size(), needed);
    if (target != image.size())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (full) {
        // Decoding again for a larger view would give nothing more.
        const QSize source = stored.isValid() ? stored : image.size();
        *full = image.width() >= decodedSize(source, {}).width()
            || image.height() >= decodedSize(source, {}).height();
    }
    return image;
}
