// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ImageData.h"
#include "PictureDecoding.h"

#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QUuid>

// Decoded pictures of one editor, by block id, each decoded no larger than the
// view that shows it needs (its size in device pixels), so a photo of 5000 by
// 5000 pixels shown 1,100 points wide costs a few megabytes, not a hundred. The
// cache keeps the most recently used pictures up to a memory budget; a picture
// dropped from it is decoded again when it is next shown. The Base64 text in the
// block stays the stored truth. Bytes that do not decode are not cached, so a
// later import into the block is tried afresh. Each picture is kept with the
// bytes it was decoded from: a block whose bytes were replaced is decoded anew.
class ImageCache {
public:
    // The decoding rules of every picture that comes in (see PictureDecoding).
    static constexpr int maxDecodedSide = PictureDecoding::maxDecodedSide;
    static constexpr int allocationLimitMB = PictureDecoding::allocationLimitMB;
    static constexpr int sizeStep = PictureDecoding::sizeStep;
    // A picture on screen is held by its view's texture alone; the cache serves the
    // pictures scrolled past, which are decoded again on a worker once it lets them go.
    static constexpr qint64 defaultBudgetBytes = 8LL * 1024 * 1024;

    explicit ImageCache(qint64 budgetBytes = defaultBudgetBytes)
        : m_budget(budgetBytes)
    {
    }

    // The decoded picture of the block, at least large enough to cover needed
    // (device pixels; empty: as large as allowed), or a null image when the bytes
    // are not a picture.
    [[nodiscard]] QImage image(const QUuid& blockId, const ImageData& data, QSize needed = {});
    // The picture held for the block's bytes, without decoding: null when there is
    // none. covers tells whether it is large enough for needed (it may be an
    // older, smaller decode, to be shown scaled up meanwhile).
    [[nodiscard]] QImage cached(const QUuid& blockId, const ImageData& data, QSize needed, bool* covers);
    // Keeps a picture decoded elsewhere, unless a larger one of the same bytes is held.
    void insert(const QUuid& blockId, const ImageData& data, const QImage& image, bool full);
    [[nodiscard]] bool contains(const QUuid& blockId) const { return m_entries.contains(blockId); }
    [[nodiscard]] int decodeCount() const { return m_decodeCount; }
    [[nodiscard]] qint64 costBytes() const { return m_cost; }
    [[nodiscard]] qint64 budgetBytes() const { return m_budget; }

    // The need rounded up as decoding rounds it: needs that decode the same differ
    // by less than a step.
    [[nodiscard]] static QSize roundedNeed(QSize needed);
    // The picture's size as shown (turned by its orientation tag), from its header
    // alone; invalid when the header does not tell it.
    [[nodiscard]] static QSize shownSize(const ImageData& data);

    // The picture scaled down while decoding so that it still covers needed.
    // full, when given, tells whether the result is as large as the picture can be.
    [[nodiscard]] static QImage decode(const QByteArray& bytes, QSize needed = {}, bool* full = nullptr);
    // The same for a picture file read from the device (open for reading).
    [[nodiscard]] static QImage decode(QIODevice* file, QSize needed = {}, bool* full = nullptr);

private:
    struct Entry {
        ImageData data;
        QImage image;
        // The picture could not be decoded any larger (it is at its own size, or
        // at the largest allowed).
        bool full = false;
        quint64 lastUse = 0;
    };
    void evict();

    QHash<QUuid, Entry> m_entries;
    qint64 m_budget;
    qint64 m_cost = 0;
    quint64 m_clock = 0;
    int m_decodeCount = 0;
};
