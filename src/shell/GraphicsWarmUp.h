#pragma once

#include <thread>

// Connecting to the OpenGL driver is the longest single step of start-up under
// software rendering: it loads the driver and builds its compiler (about 90 ms here),
// and Qt does it on the GUI thread when it makes the first Qt Quick window. Done on a
// thread as soon as the application exists, it overlaps loading the store and
// compiling the views; the window then finds the driver ready.
//
// The driver's set-up must not run on two threads at once: Mesa lets both finish
// and then tears down the loser's screens, whose threads may still be at work. Qt
// starts it again as it makes the first Qt Quick window, so wait() comes before.
class GraphicsWarmUp {
public:
    // Starts connecting the driver to the application's X display. Does nothing
    // off X11 or where GLX is not loaded.
    GraphicsWarmUp();
    // Returns once the driver is connected, at once if it is or was never asked.
    void wait();
    // Waits for the thread: the display must outlive it.
    ~GraphicsWarmUp();

    GraphicsWarmUp(const GraphicsWarmUp&) = delete;
    GraphicsWarmUp& operator=(const GraphicsWarmUp&) = delete;

private:
    std::thread m_thread;
};
