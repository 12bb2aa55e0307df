#include "ImageCache.h"

#include "Base64Reader.h"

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
    const auto found = m_entries.find(blockId);
    if (found != m_entries.end()) {
        const QSize have = found->image.size();
        const bool coversNeed
            = needed.width() > 0 && have.width() >= needed.width() && have.height() >= needed.height();
        if (found->full || coversNeed) {
            found->lastUse = ++m_clock;
            return found->image;
        }
    }
    if (data.isEmpty())
        return {};
    ++m_decodeCount;
    bool full = false;
    // Read straight from the text: no copy of the picture file is made.
    Base64Reader file(data.base64());
    QImage decoded = decode(&file, needed, &full);
    if (decoded.isNull())
        return {};
    if (found != m_entries.end()) {
        m_cost -= bytesOf(found->image);
        m_entries.erase(found);
    }
    const Entry entry {decoded, full, ++m_clock};
    m_cost += bytesOf(decoded);
    m_entries.insert(blockId, entry);
    evict();
    return decoded;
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
    }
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
