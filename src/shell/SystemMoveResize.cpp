// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemMoveResize.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

bool SystemMoveResize::startMove(QQuickItem* item, QPointF at)
{
    // An item that is null or not in a window gives false, like a refused start.
    QQuickWindow* window = item ? item->window() : nullptr;
    return window && afterStart(window->startSystemMove(), item, at);
}

bool SystemMoveResize::startResize(QQuickItem* item, int edges, QPointF at)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    return window && afterStart(window->startSystemResize(Qt::Edges(edges)), item, at);
}

bool SystemMoveResize::afterStart(bool started, QQuickItem* item, QPointF at)
{
    // A refused start leaves the drag with the item, which then still gets its real release.
    if (started && QGuiApplication::platformName() == QLatin1String("wayland"))
        releaseLater(item, at);
    return started;
}

void SystemMoveResize::releaseLater(QQuickItem* item, QPointF at)
{
    // The zero timeout lets the current event finish first. The item is the timer's context as
    // well as a QPointer, so its deletion cancels the call.
    QTimer::singleShot(0, item, [item = QPointer<QQuickItem>(item), at] {
        QQuickWindow* window = item ? item->window() : nullptr;
        // A real release may have come first; then there is nothing to end.
        if (!window || window->mouseGrabberItem() != item)
            return;
        // Mapped when the timer fires, since the item may have moved in the scene since the press.
        const QPointF scenePos = item->mapToScene(at);
        QMouseEvent release(QEvent::MouseButtonRelease, scenePos, scenePos, window->mapToGlobal(scenePos),
            Qt::LeftButton, Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(window, &release);
    });
}
