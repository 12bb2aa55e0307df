// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockText.h"
#include "BlockType.h"
#include "ImageData.h"
#include "TodoItem.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One block of a document. Optional fields tell an absent value from a present
// one, and an absent field stays absent when the document is written back.
struct Block {
    QUuid id;
    BlockType type = BlockType::TextSmall;
    BlockText content;
    std::optional<ImageData> imageData;
    std::optional<QList<TodoItem>> todos;
    std::optional<bool> isFullWidth;
    std::optional<QString> bannerTitle;

    // A new block: random id, empty content, every optional field absent.
    [[nodiscard]] static Block make(BlockType type);

    [[nodiscard]] bool fullWidth() const { return isFullWidth.value_or(false); }
    [[nodiscard]] bool hasImage() const { return type == BlockType::Image && imageData.has_value(); }
};
// Every member may be moved as its bytes (Qt's containers, a shared pointer, plain
// values), so a block list grows, inserts and removes by moving memory: a line break
// in a long document moves thousands of blocks.
Q_DECLARE_TYPEINFO(Block, Q_RELOCATABLE_TYPE);
