#pragma once

#include <QtGlobal>

#include <sys/mman.h>

// Touching tens of megabytes of fresh memory 4 KB page by page costs more than
// copying them; where the kernel offers transparent huge pages on request, a large
// buffer asks for them before its first write. A no-op elsewhere and for small
// buffers.
inline void adviseHugePages(void* data, qsizetype size)
{
#if defined(MADV_HUGEPAGE)
    constexpr quintptr hugePage = quintptr(2) << 20;
    if (!data || size < qsizetype(2 * hugePage))
        return;
    const quintptr begin = (quintptr(data) + hugePage - 1) & ~(hugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(hugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
