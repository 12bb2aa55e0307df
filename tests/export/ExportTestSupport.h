// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Small builders for the documents the export tests write out.
namespace ExportTest {

inline Block textBlock(BlockType type, const QString& content)
{
    Block block = Block::make(type);
    block.content = content;
    return block;
}

inline Block pictureBlock(
    const QByteArray& bytes, bool fullWidth = false, std::optional<QString> bannerTitle = {})
{
    Block block = Block::make(BlockType::Image);
    block.imageData = ImageData::fromBytes(bytes);
    if (fullWidth)
        block.isFullWidth = true;
    block.bannerTitle = std::move(bannerTitle);
    return block;
}

inline Block checklistBlock(const QList<std::pair<QString, bool>>& items)
{
    Block block = Block::make(BlockType::Sticky);
    QList<TodoItem> todos;
    for (const auto& [text, done] : items) {
        TodoItem item = TodoItem::make(text);
        item.done = done;
        todos.append(item);
    }
    block.todos = todos;
    return block;
}

inline TovraDocument document(const QList<Block>& blocks, Space space = Space::work)
{
    TovraDocument document = TovraDocument::make(space, 0);
    document.blocks = blocks;
    return document;
}

// The first bytes of pictures of each format, enough to tell them apart.
inline QByteArray pngBytes()
{
    // The length is spelled out because the bytes hold zeros, at which a plain C string would end:
    // 8 + 4 + 4 = 16.
    return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(40, '\1');
}
inline QByteArray jpegBytes()
{
    // An explicit length again, as the fifth byte is zero.
    return QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11) + QByteArray(40, '\2');
}

} // namespace ExportTest
