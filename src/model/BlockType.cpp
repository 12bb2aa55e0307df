#include "BlockType.h"

#include <array>

namespace {
constexpr std::array allTypes { BlockType::textLarge, BlockType::textSmall, BlockType::quote, BlockType::code,
    BlockType::divider, BlockType::image, BlockType::sticky };
}

QString blockTypeString(BlockType type)
{
    switch (type) {
    case BlockType::textLarge:
        return QStringLiteral("textLarge");
    case BlockType::textSmall:
        return QStringLiteral("textSmall");
    case BlockType::quote:
        return QStringLiteral("quote");
    case BlockType::code:
        return QStringLiteral("code");
    case BlockType::divider:
        return QStringLiteral("divider");
    case BlockType::image:
        return QStringLiteral("image");
    case BlockType::sticky:
        return QStringLiteral("sticky");
    }
    return {};
}

std::optional<BlockType> blockTypeFromString(QStringView text)
{
    for (BlockType type : allTypes) {
        if (text == blockTypeString(type))
            return type;
    }
    return std::nullopt;
}
