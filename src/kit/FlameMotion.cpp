// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FlameMotion.h"

#include "TovraAnimation.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {
qint64 steadyMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
}

FlameMotion::FlameMotion(QObject* parent)
    : QObject(parent)
    , m_clock(steadyMs)
{
    m_timer.setInterval(stepMs);
    connect(&m_timer, &QTimer::timeout, this, &FlameMotion::step);
}

void FlameMotion::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void FlameMotion::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    if (!shown) {
        // Shown again, it starts from its first phases.
        m_amplitude = 0;
        setPhases(0, 0, 0);
        setMoving(false);
        return;
    }
    if (m_active)
        wake();
}

void FlameMotion::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (active && m_shown)
        wake();
    // Inactive, the motion comes to rest from where it is at the next steps.
}

void FlameMotion::setMoveMs(int ms)
{
    if (m_moveMs == ms)
        return;
    m_moveMs = ms;
    Q_EMIT moveMsChanged();
    if (m_timer.isActive())
        m_moveUntil = m_startedAt + ms;
}

void FlameMotion::wake()
{
    const qint64 now = m_clock();
    // From rest the swings start at their first phase, which is the resting one; a
    // motion still coming to rest goes on from where it is.
    if (!m_timer.isActive()) {
        m_startedAt = now;
        m_amplitude = 1;
    }
    m_moveUntil = now + m_moveMs;
    setMoving(true);
    step();
}

void FlameMotion::step()
{
    if (!m_shown) {
        setMoving(false);
        return;
    }
    const qint64 now = m_clock();
    const bool full = m_active && now < m_moveUntil;
    const double change = double(stepMs) / restMs;
    m_amplitude = full ? std::min(1.0, m_amplitude + change) : std::max(0.0, m_amplitude - change);
    const double elapsed = double(now - m_startedAt);
    setPhases(m_amplitude * TovraAnimation::swing(elapsed, flickerAMs),
        m_amplitude * TovraAnimation::swing(elapsed, flickerBMs),
        m_amplitude * TovraAnimation::swing(elapsed, glowMs));
    if (m_amplitude <= 0)
        setMoving(false);
}

void FlameMotion::setPhases(double a, double b, double glow)
{
    if (a == m_flickerA && b == m_flickerB && glow == m_glowBreathing)
        return;
    m_flickerA = a;
    m_flickerB = b;
    m_glowBreathing = glow;
    Q_EMIT phasesChanged();
}

void FlameMotion::setMoving(bool moving)
{
    if (m_timer.isActive() == moving)
        return;
    if (moving)
        m_timer.start();
    else
        m_timer.stop();
    Q_EMIT movingChanged();
}
