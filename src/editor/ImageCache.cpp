// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageCache.h"

#include "Base64Reader.h"
#include "PictureDecoding.h"
#include "PictureMemory.h"

#include <QImageReader>

namespace {
// Holds decoded pictures by block id within a byte budget. image() asks cached() first, and only
// when what is held does not cover the need does it decode from the block's text and hand the
// result to insert(), which then calls evict(). m_cost has to stay the sum of the held images'
// sizes, so each change to m_entries is paired with a change to it. m_clock grows with each use
// and gives the order in which evict() lets pictures go.
qint64 bytesOf(const QImage& image)
{
    return image.sizeInBytes();
}

// A multiple of sizeStep stays as it is and one more goes up a whole step: sizeStep + 1 becomes 2
// * sizeStep.
int roundUp(int value)
{
    return (value + ImageCache::sizeStep - 1) / ImageCache::sizeStep * ImageCache::sizeStep;
}

}

QImage ImageCache::image(const QUuid& blockId, const ImageData& data, QSize needed)
{
    bool covers = false;
    const QImage held = cached(blockId, data, needed, &covers);
    // A held picture that is too small is not returned here; a sharper one is decoded and takes
    // its place.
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

// covers is written unconditionally, so it must not be null.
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
    // An empty need is covered only by a full picture. A height of 0 asks for nothing: 800 by 0 is
    // covered by 1024 by 600.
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
        // With the same bytes, 400 pixels wide arriving after 800 is ignored and only refreshes
        // the use, but a full result replaces whatever is held.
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
        // The entry just inserted has the highest lastUse, so it is not picked while another
        // remains. With a budget of 8 MB, holding 5 (oldest) and 2 and adding 4 makes 11; dropping
        // the 5 leaves 6 and the loop ends.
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
    // The 90 degree bit is also set in the 270 degree and mirrored quarter turns, so one test
    // finds each case where the sides swap: 4000 by 3000 stored is shown as 3000 by 4000.
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

QImage ImageCache::decode(const QByteArray& bytes, QSize needed, bool* full)
{
    return PictureDecoding::decode(bytes, needed, full);
}

QImage ImageCache::decode(QIODevice* file, QSize needed, bool* full)
{
    return PictureDecoding::decode(file, needed, full);
}
