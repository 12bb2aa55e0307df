// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GraphicsWarmUp.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <X11/Xlib.h>
#include <cstring>
#include <dlfcn.h>

namespace {

using QueryExtensions = const char* (*)(Display*, int);
using ProcAddress = void* (*)(const unsigned char*);
// GLX_MESA_query_renderer's attribute for the renderer's name, as GL_RENDERER has it.
constexpr int rendererDeviceIdMesa = 0x8184;

bool namesSoftware(const char* variable)
{
    return qgetenv(variable) == "software";
}

} // namespace

bool GraphicsWarmUp::sceneGraphUsesOpenGL()
{
    // Asked without QQuickWindow::graphicsApi(), which settles the choice for good.
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software") || namesSoftware("QT_QUICK_BACKEND")
        || namesSoftware("QMLSCENE_DEVICE"))
        return false;
    const QByteArray rhi = qgetenv("QSG_RHI_BACKEND");
    return rhi.isEmpty() || rhi == "opengl" || rhi == "gl" || rhi == "gles2";
}

GraphicsWarmUp::GraphicsWarmUp()
{
    // A driver the scene graph will not use would cost its whole size in memory
    // (tens of megabytes for a software OpenGL) and the time to load it.
    if (!sceneGraphUsesOpenGL())
        return;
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
    auto* query = reinterpret_cast<QueryExtensions>(dlsym(glx, "glXQueryExtensionsString"));
    auto* procAddress = reinterpret_cast<ProcAddress>(dlsym(glx, "glXGetProcAddressARB"));
    dlclose(glx); // the platform plugin keeps it loaded
    if (!query)
        return;
    // The first GLX call on a display loads its driver and sets up its screens.
    m_thread = std::thread([this, display, query, procAddress] {
        const int screen = DefaultScreen(display);
        const char* extensions = query(display, screen);
        if (!procAddress || !extensions || !std::strstr(extensions, "GLX_MESA_query_renderer"))
            return;
        using QueryRenderer = const char* (*)(Display*, int, int, int);
        auto* queryRenderer = reinterpret_cast<QueryRenderer>(
            procAddress(reinterpret_cast<const unsigned char*>("glXQueryRendererStringMESA")));
        if (const char* name
            = queryRenderer ? queryRenderer(display, screen, 0, rendererDeviceIdMesa) : nullptr)
            m_rendererName = QByteArray(name);
    });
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
