// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Qt reads the system's font configuration the first time it needs a font, on the
// GUI thread: about 10 ms of parsing the configuration and opening every font
// cache, in the path to the first window. Fontconfig keeps one configuration per
// process, made once (a race makes it twice and keeps one), so reading it on a
// thread while the application connects to the display leaves Qt only its own
// list of families to build.
class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the thread, which is long done by the time the app ends.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};
