// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaretBlinkTimeout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace {
// Read once, before any editor could have stopped the blinking.
int desktopFlashTime()
{
    static const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    return flashTime;
}
}

CaretBlinkTimeout::CaretBlinkTimeout(QObject* parent)
    : QObject(parent)
    , m_flashTime(desktopFlashTime())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { setBlinking(false); });
    qApp->installEventFilter(this);
    m_timer.start();
}

CaretBlinkTimeout::~CaretBlinkTimeout()
{
    // The style hints outlive this object, so a caret left steady would stay so without this.
    setBlinking(true);
}

void CaretBlinkTimeout::setTimeoutMs(int ms)
{
    if (m_timer.interval() == ms)
        return;
    m_timer.setInterval(ms);
    // With the caret steady, the new interval waits for the next input to start the timer.
    if (m_blinking)
        m_timer.start();
    Q_EMIT timeoutMsChanged();
}

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
        setBlinking(true);
        m_timer.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlinkTimeout::setBlinking(bool blinking)
{
    if (m_blinking == blinking)
        return;
    m_blinking = blinking;
    // A flash time of 0 shows the caret steadily; text fields follow the change at once.
    QGuiApplication::styleHints()->setCursorFlashTime(blinking ? m_flashTime : 0);
    Q_EMIT blinkingChanged();
}
