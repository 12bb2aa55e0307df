#include "BlockPicture.h"

#include "EditorController.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QtMath>

BlockPicture::BlockPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Qt 6 paints every painted item into an image of the item's size, kept
    // beside its texture whatever render target is asked for: a picture shown
    // costs those two at its shown size besides its decoded pixels in the cache.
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
    lookUp(); // a banner may need a taller picture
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

void BlockPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    lookUp();
}

void BlockPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size() || !isComponentComplete())
        return;
    // Only a view that outgrew its picture asks again; a smaller one scales it down.
    const QSize needed = neededSize();
    if (m_image.isNull() || m_image.width() < needed.width() || m_image.height() < needed.height())
        lookUp();
}

QSize BlockPicture::neededSize() const
{
    if (width() <= 0)
        return {};
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    return QSize(qCeil(width() * ratio), m_crop ? qCeil(height() * ratio) : 0);
}

void BlockPicture::lookUp()
{
    // Not before the item knows its width: a picture decoded at its own size
    // first could take a hundred megabytes for a moment.
    if (!isComponentComplete() || width() <= 0)
        return;
    QImage image
        = (m_editor && !m_blockId.isEmpty()) ? m_editor->cachedImage(m_blockId, neededSize()) : QImage();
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
