#pragma once

#include "BlockType.h"

#include <QQmlEngine>

// The block kinds in QML, as numbers: BlockType.Image, BlockType.Sticky.
namespace BlockTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(BlockTypes)
QML_NAMED_ELEMENT(BlockType)
}
