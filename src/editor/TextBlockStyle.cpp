// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

const TextBlockStyle::Look& TextBlockStyle::look() const
{
    // prompt, pixel size, weight, tracking, text and prompt opacity, italic, family,
    // line spacing, spoken kind. A kind without a text field of its own takes the body's look
    // without its line spacing.
    static const Look heading {
        QT_TR_NOOP("Untitled"), 34, 700, -0.5, 0.92, 0.25, false, {}, 0, QT_TR_NOOP("Heading, level 1")};
    static const Look body {QT_TR_NOOP("Start writing..."), 16.5, 400, 0, 0.65, 0.2, false, {}, 7, nullptr};
    static const Look quote {
        QT_TR_NOOP("Quote"), 19, 300, 0.2, 0.7, 0.2, true, QStringLiteral("serif"), 0, QT_TR_NOOP("Quote")};
    static const Look code {QT_TR_NOOP("Code"), 13.5, 400, 0, 0.65, 0.2, false, QStringLiteral("monospace"),
        0, QT_TR_NOOP("Code")};
    static const Look other {QT_TR_NOOP("Start writing..."), 16.5, 400, 0, 0.65, 0.2, false, {}, 0, nullptr};
    switch (m_blockType) {
    case BlockType::TextLarge:
        return heading;
    case BlockType::TextSmall:
        return body;
    case BlockType::Quote:
        return quote;
    case BlockType::Code:
        return code;
    case BlockType::Divider:
    case BlockType::Image:
    case BlockType::Sticky:
        break;
    }
    return other;
}
