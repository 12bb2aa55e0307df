// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoded pictures, the textures made of them, the buffers of a decode and the
// pictures' text moved out to the spill file take megabytes each. Freed, they stay
// with the process as free heap (see AppEnvironment for the allocator's settings):
// the C library hands memory back to the system only from the top of its heap on
// its own. Whenever picture memory was let go, the heap's free pages go back to the
// system a moment later, in one pass, so that scrolling past twenty photos leaves
// nothing behind. (A fixed mmap threshold of a megabyte did that for every block of
// that size, which made every copy of a long text fault its pages in anew.)
namespace PictureMemory {

// How long after a release the pass runs, at most once in that time: the textures
// of a removed picture go on the render thread's next frame, and scrolling lets go
// of many in a row.
inline constexpr int trimDelayMs = 500;

// Picture memory was (or is about to be) let go; from any thread.
void released();

// Trims done so far, for tests.
[[nodiscard]] int trimCount();

}
