// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockPicture.h"

#include "EditorController.h"
#include "IdText.h"
#include "PictureMemory.h"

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

BlockPicture::~BlockPicture()
{
    // Its texture goes with the scene graph's next frame.
    PictureMemory::released();
}

void BlockPicture::redraw()
{
    m_textureStale = true;
    update();
}

void BlockPicture::redrawFromPicture()
{
    redraw();
    if (!m_image.isNull())
        return;
    m_shownKey = 0;
    lookUp();
}

void BlockPicture::setEditor(EditorController* editor)
{
    if (m_editor == editor)
        return;
    if (m_editor)
        disconnect(m_editor->pictures(), &EditorPictures::pictureDecoded, this, nullptr);
    m_editor = editor;
    if (m_editor) {
        connect(m_editor->pictures(), &EditorPictures::pictureDecoded, this, [this](const QUuid& blockId) {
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
    redrawFromPicture(); // a banner may need a taller picture
}

void BlockPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    redrawFromPicture();
}

bool BlockPicture::hasPicture() const
{
    return !m_undecodable && (m_pictureSize.isValid() || m_headerSize.isValid());
}

qreal BlockPicture::aspectRatio() const
{
    if (!hasPicture())
        return 0.0;
    const QSize size = m_headerSize.isValid() ? m_headerSize : m_pictureSize;
    return qreal(size.width()) / qreal(size.height());
}

void BlockPicture::componentComplete()
{
    QQuickItem::componentComplete();
    reset();
}

void BlockPicture::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged && isComponentComplete())
        redrawFromPicture();
}

void BlockPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size() || !isComponentComplete())
        return;
    // Drawn again at the new size; a view that outgrew its picture gets a larger
    // decode, a smaller one scales the one it had down.
    redrawFromPicture();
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
    const bool asked = m_editor && !m_blockId.isEmpty();
    bool undecodable = false;
    QImage image
        = asked ? m_editor->pictures()->requestImage(m_blockId, neededSize(), &undecodable) : QImage();
    // While a decode runs, what is shown (of the same bytes: reset() drops it when
    // they change) stays; the decode's arrival looks up again.
    if (image.isNull() && !undecodable && asked)
        return;
    const qint64 key = image.isNull() ? 0 : image.cacheKey();
    const qint64 current = m_image.isNull() ? m_shownKey : m_image.cacheKey();
    const bool blank = image.isNull();
    if (key == current && blank == m_blank && undecodable == m_undecodable)
        return;
    const bool pictureChanges
        = undecodable != m_undecodable || blank != m_blank || (!blank && image.size() != m_pictureSize);
    m_image = std::move(image);
    if (!m_image.isNull())
        m_pictureSize = m_image.size();
    m_undecodable = undecodable;
    m_blank = blank;
    if (pictureChanges)
        Q_EMIT pictureChanged();
    redraw();
}

void BlockPicture::reset()
{
    // Once, with all the properties QML sets while building the item.
    if (!isComponentComplete())
        return;
    const QSize headerSize
        = (m_editor && !m_blockId.isEmpty()) ? m_editor->pictures()->pictureSize(m_blockId) : QSize();
    const bool changed = headerSize != m_headerSize || m_pictureSize.isValid() || m_undecodable;
    m_headerSize = headerSize;
    m_image = {};
    m_shownKey = 0;
    m_pictureSize = {};
    m_undecodable = false;
    m_blank = true;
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
    if (m_blank || pixels.isEmpty()) {
        if (node)
            PictureMemory::released();
        delete node;
        return nullptr;
    }
    if (m_image.isNull()) {
        // Nothing new to draw: what is shown stays, fitted to the item, until the
        // picture comes again.
        if (node) {
            node->setRect(boundingRect());
        } else {
            // The scene graph let the texture go (a new window, a lost context):
            // the picture is asked for again.
            QMetaObject::invokeMethod(this, &BlockPicture::redrawFromPicture, Qt::QueuedConnection);
        }
        return node;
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
        // The texture it replaces goes with it.
        node->setTexture(window()->createTextureFromImage(drawn));
        m_textureStale = false;
        PictureMemory::released();
    }
    // The GUI thread waits while this runs: the item's state is this thread's now.
    m_shownKey = m_image.cacheKey();
    m_image = {};
    node->setRect(boundingRect());
    return node;
}
