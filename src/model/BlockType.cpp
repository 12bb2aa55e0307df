// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockType.h"

#include <array>

namespace {
// Maps block kinds to the names used in the store file and back. Reading tries each entry of this
// list against the names the switch gives, so a kind left out here could be written but not read
// back.
constexpr std::array allTypes {BlockType::TextLarge, BlockType::TextSmall, BlockType::Quote, BlockType::Code,
    BlockType::Divider, BlockType::Image, BlockType::Sticky};
}

QString blockTypeString(BlockType type)
{
    switch (type) {
    case BlockType::TextLarge:
        return QStringLiteral("textLarge");
    case BlockType::TextSmall:
        return QStringLiteral("textSmall");
    case BlockType::Quote:
        return QStringLiteral("quote");
    case BlockType::Code:
        return QStringLiteral("code");
    case BlockType::Divider:
        return QStringLiteral("divider");
    case BlockType::Image:
        return QStringLiteral("image");
    case BlockType::Sticky:
        return QStringLiteral("sticky");
    }
    return {};
}

// The match is exact, case included: "quote" gives Quote, "Quote" gives nullopt.
std::optional<BlockType> blockTypeFromString(QStringView text)
{
    for (BlockType type : allTypes) {
        if (text == blockTypeString(type))
            return type;
    }
    return std::nullopt;
}
