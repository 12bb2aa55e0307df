// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"

#include <QList>

// One run of a document's blocks that gave way to another, every block before and
// after it staying where it was: in one version of the document the blocks from
// `first` on are `blocks`; in the other, `count` blocks stand there instead. A line
// break is the run of one block replaced by two. Holding only the run keeps an edit of
// a long document, its undo and its redo proportional to what they change.
struct BlockRun {
    int first = 0;
    // Blocks of the run in the other version.
    int count = 0;
    // The run in this version.
    QList<Block> blocks;
};
