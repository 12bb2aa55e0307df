// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupHeapTrim.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <malloc.h>

namespace StartupHeapTrim {

void afterFirstFrame(QQuickWindow* window, int delayMs)
{
    // The swap may come on the render thread; the timer starts on the GUI thread.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, QCoreApplication::instance(),
        [delayMs] { QTimer::singleShot(delayMs, QCoreApplication::instance(), [] { malloc_trim(0); }); },
        Qt::SingleShotConnection);
}

} // namespace StartupHeapTrim
