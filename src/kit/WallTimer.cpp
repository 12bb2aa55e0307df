// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WallTimer.h"

// Wraps a single-shot QTimer and signals runningChanged only when the running state flips.
WallTimer::WallTimer(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The single-shot timer is already inactive here, so running reads false before triggered
        // goes out.
        Q_EMIT runningChanged();
        Q_EMIT triggered();
    });
}

void WallTimer::setInterval(int milliseconds)
{
    if (m_timer.interval() == milliseconds)
        return;
    m_timer.setInterval(milliseconds);
    Q_EMIT intervalChanged();
}

void WallTimer::start()
{
    const bool was = m_timer.isActive();
    // On a running timer this begins the full interval again.
    m_timer.start();
    if (!was)
        Q_EMIT runningChanged();
}

void WallTimer::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    Q_EMIT runningChanged();
}
