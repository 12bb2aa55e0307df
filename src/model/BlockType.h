// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The seven kinds of block. The store file names them by blockTypeString, whose
// names stay as they are whatever the enumerators are called.
namespace BlockTypes {
Q_NAMESPACE
enum class BlockType { TextLarge, TextSmall, Quote, Code, Divider, Image, Sticky };
Q_ENUM_NS(BlockType)
}
using BlockTypes::BlockType;

[[nodiscard]] QString blockTypeString(BlockType type);
[[nodiscard]] std::optional<BlockType> blockTypeFromString(QStringView text);

// Heading, body, quote and code: the kinds that hold an editable text field.
[[nodiscard]] constexpr bool isTextKind(BlockType type)
{
    return type == BlockType::TextLarge || type == BlockType::TextSmall || type == BlockType::Quote
        || type == BlockType::Code;
}
