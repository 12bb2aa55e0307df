// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockType.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// What a block's type means for its wrapper: spacing, dragging and the
// per-kind look of the four text blocks. QML: BlockLook.bottomPadding(BlockType.Quote).
class BlockLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Space below a block, by type.
    [[nodiscard]] Q_INVOKABLE static int bottomPadding(BlockType type);
    // Dividers, pictures and checklist cards can be dragged and dropped on.
    [[nodiscard]] Q_INVOKABLE static bool isDraggable(BlockType type);
    // Which view draws a block: "text", "divider", "image" or "sticky".
    [[nodiscard]] Q_INVOKABLE static QString viewKind(BlockType type);
    // How an image block is drawn: "banner" (full width with its title), "inline"
    // (the picture at text width) or "placeholder" (the import button, also for bytes
    // that are no picture, so such a block never vanishes from the column).
    [[nodiscard]] Q_INVOKABLE static QString imageLayout(bool isFullWidth, bool hasImageData, bool decodes);
};
