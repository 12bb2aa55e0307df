// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SceneBackend.h"

#include <QByteArray>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace {

// Mesa's renderers that run on the CPU; zink over llvmpipe names it too.
constexpr QByteArrayView softwareRenderers[] = {"llvmpipe", "softpipe", "swrast"};

bool mentions(QByteArrayView name, QByteArrayView word)
{
    const QByteArray lower = name.toByteArray().toLower();
    return lower.contains(word);
}

} // namespace

SceneBackend::Choice SceneBackend::choose(QByteArrayView rendererName, bool userChoseBackend)
{
    if (userChoseBackend)
        return Choice::QtDefault;
    for (const QByteArrayView renderer : softwareRenderers) {
        if (mentions(rendererName, renderer))
            return Choice::Software;
    }
    return Choice::QtDefault;
}

void SceneBackend::apply(QByteArrayView rendererName)
{
    const bool userChose = qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
        || qEnvironmentVariableIsSet("QSG_RHI_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE");
    if (choose(rendererName, userChose) != Choice::Software)
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Drawn on a thread of its own, as OpenGL's frames are: on the GUI thread a
    // frame's painting would come before the next key is handled. An empty value is
    // the place AppEnvironment made; a user's own loop stands.
    if (qEnvironmentVariableIsSet("QSG_RENDER_LOOP") && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", QByteArrayLiteral("threaded"));
}
