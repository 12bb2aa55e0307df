// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PictureMemory {

namespace {
// Returns freed heap memory to the system some time after pictures are released. Calls from other
// threads are queued to the application's thread, where a single-shot timer runs the trim; the
// count is atomic, so it can be read from any thread.
std::atomic<int> trims {0};

void trimSoon()
{
    // The application owns the timer; QPointer turns null when it is deleted, so no dangling
    // pointer is used.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(trimDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] {
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
            ++trims;
        });
    }
    // At most one pass in that time, also while pictures keep coming and going.
    if (!timer->isActive())
        timer->start();
}
}

void released()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        trimSoon();
    else
        QMetaObject::invokeMethod(app, &trimSoon, Qt::QueuedConnection);
}

int trimCount()
{
    return trims;
}

}
