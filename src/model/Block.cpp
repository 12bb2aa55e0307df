// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Block.h"

Block Block::make(BlockType type)
{
    Block block;
    block.id = QUuid::createUuid();
    block.type = type;
    return block;
}
