// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    // A window asked to update is drawn at the next turn of the event loop, not
    // after Qt's default pause of 5 ms: a key's echo waited for it, more than the
    // frame itself costs. Frames still come no faster than the render loop paces them.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", QByteArrayLiteral("0"));
    // The render loop follows the scene graph's backend, chosen once the driver has
    // named its renderer (SceneBackend), while other threads already run: its place
    // in the environment is made here, empty (Qt's own choice), and only its value
    // changes then, which moves nothing in memory.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", QByteArray(""));
    // Small images share one texture, which Qt makes as large as the window rounded
    // up to powers of two: 8 MB for a window of 1,100 by 800, without a GPU all of
    // it in the app's memory. The app's small images are a few icons.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", QByteArrayLiteral("512"));
        qputenv("QSG_ATLAS_HEIGHT", QByteArrayLiteral("512"));
    }
}
