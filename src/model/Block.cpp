/*
 * Builds a block from the struct's defaults, setting only id and type.
 */
#include "Block.h"

Block Block::make(BlockType type)
{
    Block block;
    block.id = QUuid::createUuid();
    block.type = type;
    return block;
}
