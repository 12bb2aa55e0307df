#include "GraphicsWarmUp.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <dlfcn.h>

GraphicsWarmUp::GraphicsWarmUp()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    // Only a GLX library the process has already loaded: nothing comes in here that
    // the app would not load anyway.
    void* glx = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!glx)
        glx = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!glx)
        return;
    using QueryExtensions = const char* (*)(Display*, int);
    auto* query = reinterpret_cast<QueryExtensions>(dlsym(glx, "glXQueryExtensionsString"));
    dlclose(glx); // the platform plugin keeps it loaded
    if (!query)
        return;
    // The first GLX call on a display loads its driver and sets up its screens.
    m_thread = std::thread([display, query] { query(display, DefaultScreen(display)); });
}

void GraphicsWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

GraphicsWarmUp::~GraphicsWarmUp()
{
    wait();
}
