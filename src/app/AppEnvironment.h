// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The process the app runs in, set first thing in main, before any thread of the
// app's exists: the C library allocator's settings, and the environment its Qt
// Quick runs in (setting a variable can move the whole environment in memory while
// another thread reads it, and the font and GL warm-up threads read it as fontconfig
// and the driver start). Nothing changes either later. The benchmarks make the same
// call, so that they measure the program users run.
namespace AppEnvironment {
void prepare();
}
