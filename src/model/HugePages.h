// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Allocator.h"

#include <QtGlobal>

#include <algorithm>

#include <sys/mman.h>

// Touching tens of megabytes of fresh memory 4 KB page by page costs more than
// copying them; where the kernel offers transparent huge pages on request, a large
// buffer asks for them before its first write. Only a buffer in a mapping of its
// own: the advice stays with the addresses after the buffer is freed, and on the
// heap the kernel would then gather the free pages around the next small blocks
// there into whole huge pages, which the heap can no longer give back. A no-op
// elsewhere and for smaller buffers. `block`: the size of the whole buffer, when
// only part of it is advised.
inline void adviseHugePages(void* data, qsizetype size, qsizetype block = 0)
{
#if defined(MADV_HUGEPAGE)
    constexpr quintptr hugePage = quintptr(2) << 20;
    if (!data || !Allocator::ownMapping(std::max(size, block)))
        return;
    const quintptr begin = (quintptr(data) + hugePage - 1) & ~(hugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(hugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
    Q_UNUSED(block);
#endif
}
