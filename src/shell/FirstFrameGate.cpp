// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FirstFrameGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>

FirstFrameGate::FirstFrameGate(QObject* parent)
    : QObject(parent)
{
    // Any window's input counts: input before the main window's first frame is rare
    // anywhere else, and opening early only costs that frame some time.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrameGate::~FirstFrameGate()
{
    if (!m_open)
        QCoreApplication::instance()->removeEventFilter(this);
}

void FirstFrameGate::setWindow(QQuickWindow* window)
{
    if (m_window == window)
        return;
    disconnect(m_frameConnection);
    m_window = window;
    // frameSwapped comes from the render thread under a threaded render loop.
    if (m_window && !m_open)
        m_frameConnection = connect(m_window, &QQuickWindow::frameSwapped, this, &FirstFrameGate::openNow,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    Q_EMIT windowChanged();
}

void FirstFrameGate::openNow()
{
    if (m_open)
        return;
    m_open = true;
    disconnect(m_frameConnection);
    QCoreApplication::instance()->removeEventFilter(this);
    Q_EMIT openChanged();
}

bool FirstFrameGate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_open
        || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::InputMethod))
        return false;
    openNow();
    // A window hands its input to the item that has the focus once it handles it,
    // after the gate opened. A shortcut check or an input method's text is sent to
    // the focus item itself: if opening moved the focus, it goes to the new one.
    auto* item = qobject_cast<QQuickItem*>(watched);
    QQuickWindow* window = item ? item->window() : nullptr;
    QObject* focus = window ? window->focusObject() : nullptr;
    if (!focus || focus == watched)
        return false;
    QCoreApplication::sendEvent(focus, event);
    return true;
}
