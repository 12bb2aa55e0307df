// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"

#include <QStringList>

// A block as one line: its kind and what a user sees in it.
inline QString describe(const Block& block)
{
    switch (block.type) {
    case BlockType::TextLarge:
        return "heading: " + block.content.toString();
    case BlockType::TextSmall:
        return "body: " + block.content.toString();
    case BlockType::Quote:
        return "quote: " + block.content.toString();
    case BlockType::Code:
        return "code: " + block.content.toString();
    case BlockType::Divider:
        return QStringLiteral("divider");
    case BlockType::Image:
        // A picture block without bytes reads as -1 bytes, so it cannot pass for an empty picture,
        // which reads as 0.
        return QStringLiteral("image [%1] %2 bytes")
            .arg(block.content.toString())
            .arg(block.imageData ? block.imageData->bytes().size() : -1);
    case BlockType::Sticky: {
        QStringList items;
        // A card without a list of items reads as one with an empty list, "checklist: " and
        // nothing after it.
        for (const TodoItem& item : block.todos.value_or(QList<TodoItem>()))
            items += (item.done ? "[x] " : "[ ] ") + item.text;
        return "checklist: " + items.join(" | ");
    }
    }
    // Reached only by a type that has no case above; the line is then a null string.
    return {};
}

// Keeps the order of the blocks, one line for each, so comparing two such lists points at the
// first block that differs.
inline QStringList describe(const QList<Block>& blocks)
{
    QStringList lines;
    for (const Block& block : blocks)
        lines += describe(block);
    return lines;
}
