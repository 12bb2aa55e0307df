#pragma once

#include "ImageData.h"

#include <QHash>
#include <QImage>
#include <QUuid>

// Decoded pictures of one editor, by block id. Each picture is decoded once and
// then served from here; entries stay for the editor's life. Bytes that do not
// decode are not cached, so a later import into the block is tried afresh.
class ImageCache {
public:
    // Longest side a picture is decoded to; larger ones are scaled down while
    // decoding (a display never needs more, and memory stays bounded).
    static constexpr int maxDecodedSide = 3072;
    // The most a single decode may allocate; a hostile file claiming a huge size
    // is refused instead of exhausting memory.
    static constexpr int allocationLimitMB = 128;

    // The decoded picture of the block, or a null image when the bytes are not one.
    [[nodiscard]] QImage image(const QUuid& blockId, const ImageData& data);
    [[nodiscard]] bool contains(const QUuid& blockId) const { return m_images.contains(blockId); }
    [[nodiscard]] int decodeCount() const { return m_decodeCount; }

    [[nodiscard]] static QImage decode(const QByteArray& bytes);

private:
    QHash<QUuid, QImage> m_images;
    int m_decodeCount = 0;
};
