// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PomodoroTimer.h"

PomodoroTimer::PomodoroTimer(QObject* parent)
    : QObject(parent)
{
    // The ticker is a member: it dies with the timer, so no tick outlives it.
    m_ticker.setInterval(tickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &PomodoroTimer::tick);
}

QString PomodoroTimer::displayTime() const
{
    return QString::asprintf("%02d:%02d", m_timeRemaining / 60, m_timeRemaining % 60);
}

double PomodoroTimer::progress() const
{
    return 1.0 - double(m_timeRemaining) / double(phaseLength());
}

void PomodoroTimer::start()
{
    if (m_ticker.isActive())
        return;
    m_ticker.start();
    Q_EMIT isRunningChanged();
}

void PomodoroTimer::pause()
{
    if (!m_ticker.isActive())
        return;
    m_ticker.stop();
    Q_EMIT isRunningChanged();
}

void PomodoroTimer::reset()
{
    pause();
    setTimeRemaining(phaseLength());
}

void PomodoroTimer::tick()
{
    if (m_timeRemaining >= 1)
        setTimeRemaining(m_timeRemaining - 1);
    else
        completePhase();
}

void PomodoroTimer::completePhase()
{
    pause();
    const bool focusRanOut = m_isFocusPhase;
    if (focusRanOut)
        ++m_sessionCount;
    m_isFocusPhase = !m_isFocusPhase;
    // The phase ran down to 0, so the refill always changes the remaining time and
    // the progress. Everything is in place before anyone hears of it.
    m_timeRemaining = phaseLength();
    if (focusRanOut)
        Q_EMIT sessionCountChanged();
    Q_EMIT isFocusPhaseChanged();
    Q_EMIT timeRemainingChanged();
    Q_EMIT progressChanged();
}

void PomodoroTimer::setTimeRemaining(int seconds)
{
    if (seconds == m_timeRemaining)
        return;
    m_timeRemaining = seconds;
    Q_EMIT timeRemainingChanged();
    Q_EMIT progressChanged();
}
