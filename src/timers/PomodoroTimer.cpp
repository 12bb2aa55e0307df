#include "PomodoroTimer.h"

PomodoroTimer::PomodoroTimer(QObject* parent)
    : QObject(parent)
{
    // The ticker is a child: it dies with the timer, so no tick outlives it.
    m_ticker.setInterval(tickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &PomodoroTimer::tick);
}

QString PomodoroTimer::displayTime() const
{
    return QString::asprintf("%02d:%02d", m_timeRemaining / 60, m_timeRemaining % 60);
}

double PomodoroTimer::progress() const { return 1.0 - double(m_timeRemaining) / double(phaseLength()); }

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
    if (m_isFocusPhase) {
        ++m_sessionCount;
        Q_EMIT sessionCountChanged();
    }
    m_isFocusPhase = !m_isFocusPhase;
    Q_EMIT isFocusPhaseChanged();
    setTimeRemaining(phaseLength());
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
