#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// glibc raises its mmap threshold each time a large block is freed, up to 32 MB:
// after the first decoded picture is dropped, the next pictures, their textures
// (Mesa's software renderer keeps those in the process) and the buffers of a
// decode, a few megabytes each, come from the heap instead. Freed there, they stay
// with the process, since a heap only shrinks from its top; scrolling through 20
// photos leaves some 65 MB behind that way. A fixed threshold gives every block of a
// megabyte or more its own mapping, handed back to the system when it is freed.
// Called once, first thing in main.
inline void returnLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
