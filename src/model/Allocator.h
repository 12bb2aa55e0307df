// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The C library allocator's settings for the whole process, set first thing in main
// (AppEnvironment::prepare) and by every benchmark. One heap for every thread,
// blocks of up to mmapThreshold from it, larger ones in a mapping of their own that
// is given back when freed, and up to trimThreshold of free memory kept at the
// heap's top: the values glibc's own thresholds settle at once the first large
// block is freed, fixed from the start so that the app behaves the same from its
// first key on. A long text copied again reuses heap pages instead of faulting
// fresh ones in. Freed picture memory goes back to the system in a pass over the
// heap a moment after it was let go (PictureMemory); that pass reaches only the one
// heap's top, and with a heap per thread the textures freed on the render thread
// and the decodes of the workers stayed behind at theirs.
namespace Allocator {

inline constexpr qsizetype mmapThreshold = qsizetype(32) << 20;
inline constexpr qsizetype trimThreshold = qsizetype(64) << 20;

// Before any thread exists.
void configure();

// Whether a block of this size gets a mapping of its own.
[[nodiscard]] constexpr bool ownMapping(qsizetype size)
{
    return size >= mmapThreshold;
}

}
