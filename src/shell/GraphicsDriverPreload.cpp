#include "GraphicsDriverPreload.h"

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>

#include <dlfcn.h>
#include <thread>

namespace GraphicsDriverPreload {

void start()
{
    // Only the window systems that draw with OpenGL through Mesa's loader.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        return;
    // Mesa's loader reads the drivers from here, or from the folder it was built with.
    QByteArray folder = qgetenv("LIBGL_DRIVERS_PATH");
    if (folder.isEmpty())
        folder = QByteArrayLiteral(TOVRA_MESA_DRIVER_DIR);
    // Every Mesa driver is the same file under many names; this name is always there.
    const QByteArray path = folder.split(':').constFirst() + "/swrast_dri.so";
    if (!QFileInfo::exists(QString::fromLocal8Bit(path)))
        return;
    // The flags Mesa's loader opens it with, so that its later open shares this one.
    // Never closed: the driver stays for the life of the process either way.
    std::thread([path] { dlopen(path.constData(), RTLD_NOW | RTLD_GLOBAL); }).detach();
}

} // namespace GraphicsDriverPreload
