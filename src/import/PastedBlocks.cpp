// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PastedBlocks.h"

#include "HtmlBlocks.h"
#include "MarkdownBlocks.h"

std::optional<QList<Block>> pastedBlocks(const PastedText& pasted)
{
    const QString text = pasted.text.trimmed();
    if (pasted.kind != PastedText::Kind::Html && !text.contains(u'\n'))
        return std::nullopt;
    QList<Block> blocks;
    switch (pasted.kind) {
    case PastedText::Kind::Plain:
    case PastedText::Kind::Markdown:
        blocks = markdownToBlocks(pasted.text.toUtf8(), {}, pasted.kind == PastedText::Kind::Plain);
        break;
    case PastedText::Kind::Html:
        blocks = htmlToBlocks(pasted.text);
        break;
    }
    if (blocks.isEmpty())
        return std::nullopt;
    // One paragraph is just text, whatever its lines.
    if (blocks.size() == 1 && blocks.first().type == BlockType::TextSmall)
        return std::nullopt;
    return blocks;
}
