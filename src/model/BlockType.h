#pragma once

#include <QString>
#include <optional>

// The seven kinds of block, stored by their string.
enum class BlockType { textLarge, textSmall, quote, code, divider, image, sticky };

[[nodiscard]] QString blockTypeString(BlockType type);
[[nodiscard]] std::optional<BlockType> blockTypeFromString(QStringView text);

// Heading, body, quote and code: the kinds that hold an editable text field.
[[nodiscard]] constexpr bool isTextKind(BlockType type)
{
    return type == BlockType::textLarge || type == BlockType::textSmall || type == BlockType::quote
        || type == BlockType::code;
}
