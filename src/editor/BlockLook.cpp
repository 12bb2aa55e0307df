// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockLook.h"

// The switch has no default branch, so a compiler that warns about unhandled enumerators points
// here when BlockType grows; until a case is added, a new type falls through to the final return
// and gets no padding.
int BlockLook::bottomPadding(BlockType type)
{
    switch (type) {
    case BlockType::TextLarge:
        return 8;
    case BlockType::TextSmall:
        return 4;
    case BlockType::Divider:
        return 0;
    case BlockType::Quote:
    case BlockType::Code:
    case BlockType::Image:
    case BlockType::Sticky:
        return 12;
    }
    return 0;
}

bool BlockLook::isDraggable(BlockType type)
{
    return type == BlockType::Divider || type == BlockType::Image || type == BlockType::Sticky;
}

QString BlockLook::viewKind(BlockType type)
{
    // The other kinds' views are named as the types are stored.
    return isTextKind(type) ? QStringLiteral("text") : blockTypeString(type);
}

QString BlockLook::imageLayout(bool isFullWidth, bool hasImageData, bool decodes)
{
    // Bytes that do not decode give the placeholder even when isFullWidth is set, so the width
    // counts only once there is a picture.
    if (hasImageData && decodes)
        return isFullWidth ? QStringLiteral("banner") : QStringLiteral("inline");
    return QStringLiteral("placeholder");
}
