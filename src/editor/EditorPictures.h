// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ImageCache.h"
#include "PictureDecoder.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QSize>
#include <QUuid>
#include <utility>

class BlockListModel;

// The pictures of one editor's image blocks: their decoded images (cached, decoded
// on a worker when asked without waiting), the size their headers tell, and whether
// their bytes are a picture at all. It reads the blocks the editor shows; what it
// learns about a block's bytes holds until those bytes change.
class EditorPictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EditorController")
    // Changes whenever the editor learns that a block's bytes are, or are not, a
    // picture it can draw; bindings that ask decodes() read it to be asked again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit EditorPictures(const BlockListModel& blocks);

    [[nodiscard]] int revision() const { return m_revision; }

    // The decoded picture of a block as last drawn, from this editor's cache, at
    // least large enough to cover needed (device pixels; empty: full size),
    // decoding it here when the cache does not hold it.
    [[nodiscard]] QImage cachedImage(const QString& blockId, QSize needed = {});
    // The same without ever waiting for a decode: what the cache holds of the
    // block's bytes (maybe a smaller decode, or null), a decode for needed started
    // on a worker when that does not cover it, and decoded() when it has come.
    // undecodable, when given, tells that the bytes were tried and are no picture;
    // they are not tried again until they change.
    [[nodiscard]] QImage requestImage(const QString& blockId, QSize needed, bool* undecodable = nullptr);
    // The size of the block's picture as shown, read from its header alone;
    // invalid when there is none or the header does not tell it.
    [[nodiscard]] QSize pictureSize(const QString& blockId) const;
    // The block has bytes that are a picture, as far as the editor knows: its header
    // tells its size (or it was decoded) and no decode of them failed.
    [[nodiscard]] Q_INVOKABLE bool pictureDecodes(const QString& blockId) const;
    [[nodiscard]] bool decodes(const QUuid& blockId) const;
    [[nodiscard]] const ImageCache& imageCache() const { return m_imageCache; }
    [[nodiscard]] const PictureDecoder& pictureDecoder() const { return m_pictureDecoder; }

Q_SIGNALS:
    void revisionChanged();
    // A decode asked for by requestImage is in the cache (or the bytes were found
    // to be no picture): ask again.
    void pictureDecoded(const QUuid& blockId);

private:
    [[nodiscard]] const ImageData* imageDataOf(const QUuid& blockId) const;
    [[nodiscard]] QSize headerSize(const QUuid& blockId, const ImageData& data) const;
    void onPictureDecoded(const QUuid& blockId, const ImageData& data, const QImage& image, bool full);

    const BlockListModel& m_blocks;
    int m_revision = 0;
    ImageCache m_imageCache;
    // Bytes of a block that were decoded and are no picture, and that are one.
    QHash<QUuid, ImageData> m_undecodable;
    QHash<QUuid, ImageData> m_decoded;
    // The size each block's picture header tells, for the bytes it was read from: read
    // once, since the layout asks on every change of the document.
    mutable QHash<QUuid, std::pair<ImageData, QSize>> m_headerSizes;
    PictureDecoder m_pictureDecoder;
};
