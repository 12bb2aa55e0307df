// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FlowTimer.h"

// Counts down by one second per tick, with the ticker driving tick() and setRemaining() storing
// the result. Methods compare isActive() before and after a change to decide whether to announce
// it.
FlowTimer::FlowTimer(QObject* parent)
    : QObject(parent)
{
    m_ticker.setInterval(tickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &FlowTimer::tick);
}

QString FlowTimer::displayTime() const
{
    return QString::asprintf("%d:%02d", m_remaining / 60, m_remaining % 60);
}

void FlowTimer::start()
{
    if (m_ticker.isActive())
        return;
    const bool wasActive = isActive();
    // Running first, so a refill never reads as a moment of inactivity.
    m_ticker.start();
    if (m_remaining == 0)
        setRemaining(totalSeconds());
    Q_EMIT isRunningChanged();
    if (!wasActive)
        Q_EMIT isActiveChanged();
}

void FlowTimer::stop()
{
    if (!m_ticker.isActive())
        return;
    const bool wasActive = isActive();
    m_ticker.stop();
    Q_EMIT isRunningChanged();
    // Differs only when stopped at the full 300 seconds; from 299 down the timer stays active.
    if (wasActive != isActive())
        Q_EMIT isActiveChanged();
}

void FlowTimer::tick()
{
    // Reaching 0 does not stop the ticker; the following tick does, so 0:00 shows while still
    // running.
    if (m_remaining >= 1)
        setRemaining(m_remaining - 1);
    else
        stop();
}

void FlowTimer::setRemaining(int seconds)
{
    if (seconds == m_remaining)
        return;
    const bool wasActive = isActive();
    m_remaining = seconds;
    Q_EMIT remainingChanged();
    if (wasActive != isActive())
        Q_EMIT isActiveChanged();
}
