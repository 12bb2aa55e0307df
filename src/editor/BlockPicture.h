// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EditorController.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>

// Draws a block's picture from its editor's cache, clipped to a rounded
// rectangle: fitted to the width (the item's height follows aspectRatio) or
// cropped to fill a banner. hasPicture is false when the bytes do not decode.
// The picture is asked for at the size this item shows it (its width in device
// pixels, and the banner's height when cropping), and again when it grows. It is
// decoded on a worker: until it comes the item shows an older, smaller decode
// scaled up (or the texture it showed at another size), or nothing; its size, read from the picture's header,
// is known at once, so the layout does not move when the pixels arrive.
class BlockPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(EditorController* editor READ editor WRITE setEditor NOTIFY editorChanged)
    Q_PROPERTY(QString blockId READ blockId WRITE setBlockId NOTIFY blockIdChanged)
    // Bumped whenever the block's bytes change, so the picture is looked up again.
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY revisionChanged)
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY cropChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    // Width divided by height of the picture; 0 without one.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY pictureChanged)

public:
    explicit BlockPicture(QQuickItem* parent = nullptr);
    ~BlockPicture() override;

    [[nodiscard]] EditorController* editor() const { return m_editor; }
    void setEditor(EditorController* editor);
    [[nodiscard]] QString blockId() const { return m_blockId; }
    void setBlockId(const QString& blockId);
    [[nodiscard]] int revision() const { return m_revision; }
    void setRevision(int revision);
    [[nodiscard]] bool crop() const { return m_crop; }
    void setCrop(bool crop);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] bool hasPicture() const;
    [[nodiscard]] qreal aspectRatio() const;

    // Draws the picture over the item's area, fitted or cropped, with its corners.
    void paint(QPainter* painter);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void editorChanged();
    void blockIdChanged();
    void revisionChanged();
    void cropChanged();
    void radiusChanged();
    void pictureChanged();

private:
    void lookUp();
    // Draws the texture again on the next frame.
    void redraw();
    // Draws the texture again from the picture, which the item let go once drawn:
    // it is taken from the cache again (or decoded), while the old texture stays.
    void redrawFromPicture();
    // The bytes may have changed: forget what was shown and read the header again.
    void reset();
    // The picture's size in device pixels this item needs; empty until it has a width.
    [[nodiscard]] QSize neededSize() const;

    QPointer<EditorController> m_editor;
    QString m_blockId;
    int m_revision = 0;
    bool m_crop = false;
    qreal m_radius = 0;
    // The picture to draw into the next texture. It is let go once drawn, so a
    // picture on screen is held once, as its texture: the cache keeps the decode
    // for as long as its budget allows.
    QImage m_image;
    // The cacheKey() of the picture the texture shows (0 when it is to be drawn again).
    qint64 m_shownKey = 0;
    // The size of the last picture received.
    QSize m_pictureSize;
    // The texture no longer shows what paint() would draw.
    bool m_textureStale = true;
    // Nothing is to be shown: no picture, or other bytes whose picture has not come.
    bool m_blank = true;
    // The picture's size from its header; invalid when unknown.
    QSize m_headerSize;
    bool m_undecodable = false;
};
