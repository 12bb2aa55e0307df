// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as Markdown: no crash, and every block one the editor can show (a
// card has its items, a picture its bytes, a divider no text).

#include "MarkdownBlocks.h"

#include <cstdint>
#include <cstdlib>

namespace {
bool wellFormed(const Block& block)
{
    switch (block.type) {
    case BlockType::Sticky:
        return block.todos && !block.todos->isEmpty() && !block.imageData;
    case BlockType::Image:
        return block.imageData && !block.imageData->isEmpty() && !block.todos;
    case BlockType::Divider:
        return block.content.isEmpty() && !block.todos && !block.imageData;
    default:
        return !block.todos && !block.imageData;
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const Block& block : markdownToBlocks(QByteArrayView(data, qsizetype(size)))) {
        if (!wellFormed(block))
            std::abort();
    }
    return 0;
}
