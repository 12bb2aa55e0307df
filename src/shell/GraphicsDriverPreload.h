#pragma once

// Mesa's OpenGL driver (one library for every GPU and for the software renderer)
// and the LLVM it links take 25 to 30 ms to load and relocate. Qt Quick loads them
// on the GUI thread while it builds the main window, right in the way of the
// first frame. Loaded on a thread of their own as the app starts, they are ready
// by then, and Qt's own load of the driver only finds it there.
namespace GraphicsDriverPreload {
// Starts the load in the background; nothing happens without such a driver.
void start();
}
