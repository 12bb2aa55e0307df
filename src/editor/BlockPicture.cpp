#include "BlockPicture.h"

#include "EditorController.h"
#include "IdText.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

BlockPicture::BlockPicture(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Drawn into an image that only lives until it is a texture: a painted item
    // would keep that image beside its texture for as long as it is shown, a
    // second copy of every picture on screen.
    setFlag(ItemHasContents);
}

void BlockPicture::redraw()
{
    m_textureStale = true;
    update();
}

void BlockPicture::setEditor(EditorController* editor)
{
    if (m_editor == editor)
        return;
    if (m_editor)
        disconnect(m_editor, &EditorController::pictureDecoded, this, nullptr);
    m_editor = editor;
    if (m_editor) {
        connect(m_editor, &EditorController::pictureDecoded, this, [this](const QUuid& blockId) {
            if (blockId == idFromText(m_blockId))
                lookUp();
        });
    }
    Q_EMIT editorChanged();
    reset();
}

void BlockPicture::setBlockId(const QString& blockId)
{
    if (m_blockId == blockId)
        return;
    m_blockId = blockId;
    Q_EMIT blockIdChanged();
    reset();
}

void BlockPicture::setRevision(int revision)
{
    if (m_revision == revision)
        return;
    m_revision = revision;
    Q_EMIT revisionChanged();
    reset();
}

void BlockPicture::setCrop(bool crop)
{
    if (m_crop == crop)
        return;
    m_crop = crop;
    Q_EMIT cropChanged();
    lookUp(); // a banner may need a taller picture
    redraw();
}

void BlockPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    redraw();
}

bool BlockPicture::hasPicture() const
{
    return !m_undecodable && (!m_image.isNull() || m_headerSize.isValid());
}

qreal BlockPicture::aspectRatio() const
{
    if (!hasPicture())
        return 0.0;
    const QSize size = m_headerSize.isValid() ? m_headerSize : m_image.size();
    return qreal(size.width()) / qreal(size.height());
}

void BlockPicture::componentComplete()
{
    QQuickItem::componentComplete();
    reset();
}

void BlockPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size() || !isComponentComplete())
        return;
    redraw();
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
    bool undecodable = false;
    QImage image = (m_editor && !m_blockId.isEmpty())
        ? m_editor->requestImage(m_blockId, neededSize(), &undecodable)
        : QImage();
    // While a decode runs, the picture already shown (of the same bytes: reset()
    // drops it when they change) stays, even when the cache has let it go.
    if (image.isNull() && !undecodable && m_editor && !m_blockId.isEmpty())
        image = m_image;
    const bool changed = image.cacheKey() != m_image.cacheKey() || image.isNull() != m_image.isNull()
        || undecodable != m_undecodable;
    m_image = std::move(image);
    m_undecodable = undecodable;
    if (changed) {
        Q_EMIT pictureChanged();
        redraw();
    }
}

void BlockPicture::reset()
{
    // Once, with all the properties QML sets while building the item.
    if (!isComponentComplete())
        return;
    const QSize headerSize = (m_editor && !m_blockId.isEmpty()) ? m_editor->pictureSize(m_blockId) : QSize();
    const bool changed = headerSize != m_headerSize || !m_image.isNull() || m_undecodable;
    m_headerSize = headerSize;
    m_image = {};
    m_undecodable = false;
    if (changed) {
        Q_EMIT pictureChanged();
        redraw();
    }
    lookUp();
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

QSGNode* BlockPicture::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (m_image.isNull() || pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_textureStale = true;
    }
    if (m_textureStale || node->texture()->textureSize() != pixels) {
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            paint(&painter);
        }
        node->setTexture(window()->createTextureFromImage(drawn));
        m_textureStale = false;
    }
    node->setRect(boundingRect());
    return node;
}
