#include "AppEnvironment.h"

#include "Allocator.h"

#include <QByteArray>
#include <QtGlobal>

void AppEnvironment::prepare()
{
    Allocator::configure();
    // Controls read their style and dark palette from the app's own configuration.
    qputenv("QT_QUICK_CONTROLS_CONF", QByteArrayLiteral(":/Tovra/qtquickcontrols2.conf"));
    // The windows get no depth or stencil buffer: flat 2D content drawn back to front
    // needs neither (no clip is rotated), and without a GPU every frame clearing them
    // cost a third as much again as clearing the picture itself.
    qputenv("QSG_NO_DEPTH_BUFFER", QByteArrayLiteral("1"));
    qputenv("QSG_NO_STENCIL_BUFFER", QByteArrayLiteral("1"));
    // Small images share one texture, which Qt makes as large as the window rounded
    // up to powers of two: 8 MB for a window of 1,100 by 800, without a GPU all of
    // it in the app's memory. The app's small images are a few icons.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", QByteArrayLiteral("512"));
        qputenv("QSG_ATLAS_HEIGHT", QByteArrayLiteral("512"));
    }
}
