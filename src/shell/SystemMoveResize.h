// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>

class QQuickItem;

// Hands a press on the window's background or an edge grip to the window manager as
// an interactive move or resize.
//
// Qt 6.4's Wayland plugin forgets the held button when the compositor takes the drag
// over but never tells Qt Quick, so the item that started it still holds the mouse
// and swallows the next press: every second drag was lost. Once the compositor has
// taken a drag, the item is therefore given the release it will never see. On X11
// the window manager's grab ends in a release of its own, and nothing is added.
class SystemMoveResize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Both take the item holding the press and where in it the pointer is; false
    // when the window manager does not do it (the drag then stays with the item).
    Q_INVOKABLE bool startMove(QQuickItem* item, QPointF at);
    Q_INVOKABLE bool startResize(QQuickItem* item, int edges, QPointF at);

    // Sends `item` a left-button release at `at` (in its coordinates), after the
    // event being delivered now, if it still holds the mouse then: a press handler
    // that starts a resize is only given the mouse once it returns.
    static void releaseLater(QQuickItem* item, QPointF at);

private:
    static bool afterStart(bool started, QQuickItem* item, QPointF at);
};
