// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QtMath>

namespace PictureDecoding {

namespace {

int roundUp(int value)
{
    return (value + sizeStep - 1) / sizeStep * sizeStep;
}

// The size a picture of the source size is decoded to: the smallest that covers
// needed at the picture's own aspect ratio, never larger than the source or the
// largest side allowed. A JPEG decodes at a half, a quarter or an eighth of its
// size for no more than the pixels it makes, while any other size is first
// decoded at the next such fraction and then scaled: so when one of those
// fractions covers the need and is no larger, it is taken as it is.
QSize decodedSize(QSize source, QSize needed, bool reducedWhileDecoding = false)
{
    QSize bound = source.scaled(maxDecodedSide, maxDecodedSide, Qt::KeepAspectRatio);
    if (source.width() <= maxDecodedSide && source.height() <= maxDecodedSide)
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

} // namespace

QImage decode(const QByteArray& bytes, QSize needed, bool* full)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, needed, full);
}

QImage decode(QIODevice* file, QSize needed, bool* full)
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

bool accepts(const QByteArray& bytes)
{
    return !decode(bytes, QSize(sizeStep, 0)).isNull();
}

} // namespace PictureDecoding
