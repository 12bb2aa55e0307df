#include "TextBlockStyle.h"

#include "BlockType.h"

namespace {
BlockType typeOf(const QString& type) { return blockTypeFromString(type).value_or(BlockType::textSmall); }
}

void TextBlockStyle::setBlockType(const QString& type)
{
    if (m_blockType == type)
        return;
    m_blockType = type;
    Q_EMIT blockTypeChanged();
}

QString TextBlockStyle::prompt() const
{
    switch (typeOf(m_blockType)) {
    case BlockType::textLarge:
        return QStringLiteral("Untitled");
    case BlockType::quote:
        return QStringLiteral("Quote");
    case BlockType::code:
        return QStringLiteral("Code");
    default:
        return QStringLiteral("Start writing...");
    }
}

qreal TextBlockStyle::pixelSize() const
{
    switch (typeOf(m_blockType)) {
    case BlockType::textLarge:
        return 34;
    case BlockType::quote:
        return 19;
    case BlockType::code:
        return 13.5;
    default:
        return 16.5;
    }
}

int TextBlockStyle::weight() const
{
    switch (typeOf(m_blockType)) {
    case BlockType::textLarge:
        return 700;
    case BlockType::quote:
        return 300;
    default:
        return 400;
    }
}

qreal TextBlockStyle::tracking() const
{
    switch (typeOf(m_blockType)) {
    case BlockType::textLarge:
        return -0.5;
    case BlockType::quote:
        return 0.2;
    default:
        return 0;
    }
}

qreal TextBlockStyle::textOpacity() const
{
    switch (typeOf(m_blockType)) {
    case BlockType::textLarge:
        return 0.92;
    case BlockType::quote:
        return 0.7;
    default:
        return 0.65;
    }
}

qreal TextBlockStyle::promptOpacity() const { return typeOf(m_blockType) == BlockType::textLarge ? 0.25 : 0.2; }

QString TextBlockStyle::family() const
{
    switch (typeOf(m_blockType)) {
    case BlockType::quote:
        return QStringLiteral("serif");
    case BlockType::code:
        return QStringLiteral("monospace");
    default:
        return {};
    }
}
