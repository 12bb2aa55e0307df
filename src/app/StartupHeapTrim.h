// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQuickWindow;

// Start-up leaves much freed memory in the heap: the QML compilation, the first
// frames' shader compiles, the dictionary's parse on a worker thread. The C library
// keeps it for later use; once the launch has settled it goes back to the system.
namespace StartupHeapTrim {
// Trims the heap once, this long after the window's first frame.
void afterFirstFrame(QQuickWindow* window, int delayMs = 2000);
}
