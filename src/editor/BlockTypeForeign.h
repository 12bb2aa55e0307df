// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockType.h"

#include <QQmlEngine>

// The block kinds in QML, as numbers: BlockType.Image, BlockType.Sticky.
namespace BlockTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(BlockTypes)
QML_NAMED_ELEMENT(BlockType)
}
