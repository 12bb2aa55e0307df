// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"
#include "Space.h"
#include "Timestamp.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One document: an ordered list of blocks in one space.
struct TovraDocument {
    QUuid id;
    Space space = Space::work;
    QList<Block> blocks;
    Timestamp createdAt = 0;
    std::optional<Timestamp> updatedAt;
    std::optional<bool> isPinned;
    std::optional<bool> isArchived;

    // A fresh document: an empty heading block, then an empty body block.
    [[nodiscard]] static TovraDocument make(Space space, Timestamp now);

    // The banner title, else the first heading, when either holds more than blanks.
    [[nodiscard]] std::optional<QString> ownTitle() const;
    // The banner title, the first heading, or "Untitled" (in the user's language).
    [[nodiscard]] QString title() const;
    // The moment its age is measured from: updatedAt, else createdAt.
    [[nodiscard]] Timestamp changedAt() const { return updatedAt.value_or(createdAt); }
    // Whether title() may read this block: a change of blocks none of which may keeps the title.
    [[nodiscard]] static bool mayGiveTitle(const Block& block)
    {
        return block.type == BlockType::TextLarge || block.type == BlockType::Image;
    }
    // Words over the content of every block.
    [[nodiscard]] int wordCount() const;
    // Words of one text: runs of user-perceived characters between whitespace.
    [[nodiscard]] static int countWords(const QString& text);

    [[nodiscard]] int indexOfBlock(const QUuid& blockId) const;
};
