// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under glibc, fixes three malloc settings, which also stops its thresholds adjusting themselves;
// elsewhere it does nothing.
void Allocator::configure()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, int(mmapThreshold));
    mallopt(M_TRIM_THRESHOLD, int(trimThreshold));
#endif
}
