// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <thread>

// Connecting to the OpenGL driver is the longest single step of start-up under
// software rendering: it loads the driver and builds its compiler (about 90 ms here),
// and Qt does it on the GUI thread when it makes the first Qt Quick window. Done on a
// thread as soon as the application exists, it overlaps loading the store and
// compiling the views; the window then finds the driver ready.
//
// The same thread asks the driver which renderer draws on the screen (Mesa names
// it without a context: GLX_MESA_query_renderer), which chooses the scene graph's
// backend (SceneBackend) before the first window, at no cost of its own.
//
// Qt sets the driver up again as it makes the first Qt Quick window, and the two
// set-ups are not meant to run at once on one display (Mesa builds both and throws
// one away), so wait() comes before. The thread reads the environment as the
// driver starts: nothing may change it meanwhile (AppEnvironment).
class GraphicsWarmUp {
public:
    // Starts connecting the driver to the application's X display. Does nothing
    // off X11, where GLX is not loaded, or where the scene graph is set to draw
    // without OpenGL.
    GraphicsWarmUp();
    // Whether the scene graph is set to draw with OpenGL, so far as can be told
    // without settling its choice.
    [[nodiscard]] static bool sceneGraphUsesOpenGL();
    // Returns once the driver is connected, at once if it is or was never asked.
    void wait();
    // After wait(): the name of the screen's OpenGL renderer ("llvmpipe (LLVM 15.0.6,
    // 256 bits)"), or empty where the driver does not tell it without a context.
    [[nodiscard]] QByteArray rendererName() const { return m_rendererName; }
    // Waits for the thread: the display must outlive it.
    ~GraphicsWarmUp();

    GraphicsWarmUp(const GraphicsWarmUp&) = delete;
    GraphicsWarmUp& operator=(const GraphicsWarmUp&) = delete;

private:
    std::thread m_thread;
    QByteArray m_rendererName; // written by the thread, read after it is joined
};
