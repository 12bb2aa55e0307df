#include "GraphicsWarmUp.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

using QueryExtensions = const char* (*)(Display*, int);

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
