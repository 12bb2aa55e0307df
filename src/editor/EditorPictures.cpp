// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorPictures.h"

#include "BlockListModel.h"
#include "IdText.h"

// Serves the pictures of image blocks from a cache and has missing ones decoded on request. Each
// lookup starts from the bytes the block holds now, and what is remembered per block (failure,
// success, header size) counts only while those bytes are equal, so replaced bytes need no
// explicit reset. A request returns what is held at once; the decoder's result comes back through
// its signal, updates these records and is announced to listeners.
EditorPictures::EditorPictures(const BlockListModel& blocks)
    : m_blocks(blocks)
{
    connect(&m_pictureDecoder, &PictureDecoder::decoded, this, &EditorPictures::onPictureDecoded);
}

// Null for an unknown block, one without image data, or one whose data is empty. The pointer leads
// into the model's block, so use it before the blocks change.
const ImageData* EditorPictures::imageDataOf(const QUuid& blockId) const
{
    const int row = m_blocks.rowOf(blockId);
    if (row < 0)
        return nullptr;
    const Block& block = m_blocks.blocks()[row];
    return block.imageData && !block.imageData->isEmpty() ? &*block.imageData : nullptr;
}

QImage EditorPictures::cachedImage(const QString& blockId, QSize needed)
{
    const QUuid id = idFromText(blockId);
    const ImageData* data = imageDataOf(id);
    return data ? m_imageCache.image(id, *data, needed) : QImage();
}

QImage EditorPictures::requestImage(const QString& blockId, QSize needed, bool* undecodable)
{
    if (undecodable)
        *undecodable = false;
    const QUuid id = idFromText(blockId);
    const ImageData* data = imageDataOf(id);
    if (!data)
        return {};
    const auto failed = m_undecodable.constFind(id);
    if (failed != m_undecodable.cend()) {
        // The same bytes would fail again, so they are not sent to the decoder a second time.
        if (*failed == *data) {
            if (undecodable)
                *undecodable = true;
            return {};
        }
        m_undecodable.erase(failed);
    }
    // The held image may fall short of the needed size; it is still returned while a decode that
    // covers the size is requested.
    bool covers = false;
    QImage held = m_imageCache.cached(id, *data, needed, &covers);
    if (!covers)
        m_pictureDecoder.request(id, *data, needed);
    return held;
}

QSize EditorPictures::headerSize(const QUuid& blockId, const ImageData& data) const
{
    const auto known = m_headerSizes.constFind(blockId);
    if (known != m_headerSizes.cend() && known->first == data)
        return known->second;
    // An invalid size is remembered too, so a header that tells nothing is read once per set of
    // bytes.
    const QSize size = ImageCache::shownSize(data);
    m_headerSizes.insert(blockId, {data, size});
    return size;
}

QSize EditorPictures::pictureSize(const QString& blockId) const
{
    const QUuid id = idFromText(blockId);
    const ImageData* data = imageDataOf(id);
    return data ? headerSize(id, *data) : QSize();
}

bool EditorPictures::decodes(const QUuid& blockId) const
{
    const ImageData* data = imageDataOf(blockId);
    if (!data)
        return false;
    // A failed decode outweighs a readable header.
    const auto failed = m_undecodable.constFind(blockId);
    if (failed != m_undecodable.cend() && *failed == *data)
        return false;
    if (headerSize(blockId, *data).isValid())
        return true;
    // A format whose header does not tell the size is a picture once it was decoded.
    const auto decoded = m_decoded.constFind(blockId);
    return decoded != m_decoded.cend() && *decoded == *data;
}

bool EditorPictures::pictureDecodes(const QString& blockId) const
{
    return decodes(idFromText(blockId));
}

void EditorPictures::onPictureDecoded(
    const QUuid& blockId, const ImageData& data, const QImage& image, bool full)
{
    // The block may be gone, or hold other bytes by now: then the result is of
    // no use.
    const ImageData* current = imageDataOf(blockId);
    if (!current || !(*current == data))
        return;
    // Taken before the records below change, as the answer depends on them. With a valid header
    // and a null image it goes from true to false, and the revision rises; with a valid header and
    // a good image it stays true, and only pictureDecoded is emitted.
    const bool decodedBefore = decodes(blockId);
    if (image.isNull()) {
        m_undecodable.insert(blockId, data);
    } else {
        m_decoded.insert(blockId, data);
        m_imageCache.insert(blockId, data, image, full);
    }
    if (decodes(blockId) != decodedBefore) {
        ++m_revision;
        Q_EMIT revisionChanged();
    }
    Q_EMIT pictureDecoded(blockId);
}
