// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PastedBlocks.h"

#include "HtmlBlocks.h"
#include "MarkdownBlocks.h"

#include <algorithm>

namespace {

// A card draws every item it holds at once: a list of a hundred thousand items
// would hold the window for minutes, so a long one goes on in further cards.
QList<Block> splitLongChecklists(QList<Block> blocks)
{
    const auto isLong
        = [](const Block& block) { return block.todos && block.todos->size() > pastedChecklistItems; };
    if (std::none_of(blocks.cbegin(), blocks.cend(), isLong))
        return blocks;
    QList<Block> split;
    for (Block& block : blocks) {
        if (!isLong(block)) {
            split.append(std::move(block));
            continue;
        }
        const QList<TodoItem> items = *block.todos;
        for (qsizetype first = 0; first < items.size(); first += pastedChecklistItems) {
            Block card = Block::make(BlockType::Sticky);
            card.todos = items.mid(first, pastedChecklistItems);
            split.append(std::move(card));
        }
    }
    return split;
}

} // namespace

bool mayBecomeBlocks(const PastedText& pasted)
{
    return pasted.kind == PastedText::Kind::Html || QStringView(pasted.text).trimmed().contains(u'\n');
}

std::optional<QList<Block>> pastedBlocks(const PastedText& pasted)
{
    if (!mayBecomeBlocks(pasted))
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
    return splitLongChecklists(std::move(blocks));
}
