#include "BlockPicture.h"

#include "EditorController.h"

#include <QPainter>
#include <QPainterPath>

BlockPicture::BlockPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BlockPicture::setEditor(EditorController* editor)
{
    if (m_editor == editor)
        return;
    m_editor = editor;
    Q_EMIT editorChanged();
    lookUp();
}

void BlockPicture::setBlockId(const QString& blockId)
{
    if (m_blockId == blockId)
        return;
    m_blockId = blockId;
    Q_EMIT blockIdChanged();
    lookUp();
}

void BlockPicture::setRevision(int revision)
{
    if (m_revision == revision)
        return;
    m_revision = revision;
    Q_EMIT revisionChanged();
    lookUp();
}

void BlockPicture::setCrop(bool crop)
{
    if (m_crop == crop)
        return;
    m_crop = crop;
    Q_EMIT cropChanged();
    update();
}

void BlockPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

qreal BlockPicture::aspectRatio() const
{
    return m_image.isNull() ? 0.0 : qreal(m_image.width()) / qreal(m_image.height());
}

void BlockPicture::lookUp()
{
    QImage image = (m_editor && !m_blockId.isEmpty()) ? m_editor->cachedImage(m_blockId) : QImage();
    const bool changed = image.cacheKey() != m_image.cacheKey() || image.isNull() != m_image.isNull();
    m_image = std::move(image);
    if (changed) {
        Q_EMIT pictureChanged();
        update();
    }
}

void BlockPicture::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    QRectF source(m_image.rect());
    if (m_crop) {
        // Fill the area and cut the overflow, keeping the middle of the picture.
        const qreal scale = qMax(bounds.width() / source.width(), bounds.height() / source.height());
        const QSizeF shown(bounds.width() / scale, bounds.height() / scale);
        source = QRectF(source.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(bounds, m_radius, m_radius);
        painter->setClipPath(clip);
    }
    painter->drawImage(bounds, m_image, source);
}
