/*
 * Maps a block type to the prompt, font and opacity of its text field. Only the type is stored:
 * the getters work their values out from it on each call and share blockTypeChanged as notify
 * signal, so one emission makes QML read them all again. A type without a case of its own falls to
 * the default branch, which is also the look of TextSmall.
 */
#include "TextBlockStyle.h"

void TextBlockStyle::setBlockType(BlockType type)
{
    // Setting the same type again must stay silent, or all bindings would be evaluated for
    // nothing.
    if (m_blockType == type)
        return;
    m_blockType = type;
    Q_EMIT blockTypeChanged();
}

QString TextBlockStyle::prompt() const
{
    switch (m_blockType) {
    case BlockType::TextLarge:
        return QStringLiteral("Untitled");
    case BlockType::Quote:
        return QStringLiteral("Quote");
    case BlockType::Code:
        return QStringLiteral("Code");
    default:
        return QStringLiteral("Start writing...");
    }
}

qreal TextBlockStyle::pixelSize() const
{
    switch (m_blockType) {
    case BlockType::TextLarge:
        return 34;
    case BlockType::Quote:
        return 19;
    case BlockType::Code:
        return 13.5;
    default:
        return 16.5;
    }
}

int TextBlockStyle::weight() const
{
    switch (m_blockType) {
    case BlockType::TextLarge:
        return 700;
    case BlockType::Quote:
        return 300;
    default:
        return 400;
    }
}

qreal TextBlockStyle::tracking() const
{
    switch (m_blockType) {
    case BlockType::TextLarge:
        return -0.5;
    case BlockType::Quote:
        return 0.2;
    default:
        return 0;
    }
}

qreal TextBlockStyle::textOpacity() const
{
    switch (m_blockType) {
    case BlockType::TextLarge:
        return 0.92;
    case BlockType::Quote:
        return 0.7;
    default:
        return 0.65;
    }
}

qreal TextBlockStyle::promptOpacity() const
{
    return m_blockType == BlockType::TextLarge ? 0.25 : 0.2;
}

QString TextBlockStyle::family() const
{
    switch (m_blockType) {
    case BlockType::Quote:
        return QStringLiteral("serif");
    case BlockType::Code:
        return QStringLiteral("monospace");
    default:
        return {};
    }
}
