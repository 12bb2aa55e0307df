#include "ImageCache.h"

#include <QBuffer>
#include <QImageReader>

QImage ImageCache::image(const QUuid& blockId, const ImageData& data)
{
    const auto found = m_images.constFind(blockId);
    if (found != m_images.cend())
        return *found;
    if (data.isEmpty())
        return {};
    ++m_decodeCount;
    QImage decoded = decode(data.bytes());
    if (!decoded.isNull())
        m_images.insert(blockId, decoded);
    return decoded;
}

QImage ImageCache::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMB);
    reader.setAutoTransform(true);

    // The header's size, when the format tells it: refuse what could never be
    // allocated before decoding a single row, and shrink large photos while decoding.
    const QSize size = reader.size();
    if (size.isValid()) {
        const qint64 pixels = qint64(size.width()) * size.height();
        if (size.isEmpty() || pixels * 4 > qint64(allocationLimitMB) * 1024 * 1024 * 8)
            return {};
        if (size.width() > maxDecodedSide || size.height() > maxDecodedSide)
            reader.setScaledSize(size.scaled(maxDecodedSide, maxDecodedSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > maxDecodedSide || image.height() > maxDecodedSide)
        image = image.scaled(maxDecodedSide, maxDecodedSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
