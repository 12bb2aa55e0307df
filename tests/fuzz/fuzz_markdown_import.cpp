// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as Markdown: no crash, and every block one the editor can show (a
// card has its items, a picture its bytes, a divider no text).

#include "MarkdownBlocks.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<Block> blocks = markdownToBlocks(QByteArrayView(data, qsizetype(size)));
    for (const Block& block : blocks) {
        const bool wellFormed = block.type == BlockType::Sticky ? block.todos && !block.todos->isEmpty()
            : block.type == BlockType::Image                  ? block.imageData && !block.imageData->isEmpty()
            : block.type == BlockType::Divider                ? block.content.isEmpty()
                                                              : !block.todos && !block.imageData;
        if (!wellFormed)
            std::abort();
    }
    return 0;
}
