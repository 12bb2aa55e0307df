// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SteppedTimer.h"

#include <QList>

// Runs each single-shot timer on a QTimer or on a clock moved by hand, chosen when it starts.
// Under the manual clock, a started timer joins one shared waiting list, from which advance
// repeatedly takes the earliest due. Both ways end in the same fire.
struct ManualTimeState {
    bool enabled = false;
    qint64 now = 0;
    QList<SteppedTimer*> waiting;

    static ManualTimeState& get()
    {
        static ManualTimeState state;
        return state;
    }
    static qint64& deadlineOf(SteppedTimer* timer) { return timer->m_manualDeadline; }
    static void fire(SteppedTimer* timer) { timer->fire(); }
};

SteppedTimer::SteppedTimer(int intervalMs, QObject* parent)
    : QObject(parent)
    , m_intervalMs(intervalMs)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SteppedTimer::fire);
}

SteppedTimer::~SteppedTimer()
{
    // The list holds bare pointers: one left behind would dangle at the next advance.
    ManualTimeState::get().waiting.removeOne(this);
}

void SteppedTimer::setInterval(int intervalMs)
{
    m_intervalMs = intervalMs;
    m_timer.setInterval(intervalMs);
}

void SteppedTimer::start()
{
    // A restart leaves the list first, so no timer waits in it twice.
    stop();
    ManualTimeState& manual = ManualTimeState::get();
    if (manual.enabled) {
        m_manualDeadline = manual.now + m_intervalMs;
        manual.waiting.append(this);
    } else {
        m_timer.start();
    }
}

void SteppedTimer::stop()
{
    m_timer.stop();
    if (m_manualDeadline >= 0) {
        m_manualDeadline = -1;
        ManualTimeState::get().waiting.removeOne(this);
    }
}

bool SteppedTimer::isActive() const
{
    return m_timer.isActive() || m_manualDeadline >= 0;
}

void SteppedTimer::fire()
{
    // Idle before the signal, so that a slot can start the timer again and that start stands.
    stop();
    Q_EMIT timeout();
}

namespace ManualTime {

void setEnabled(bool enabled)
{
    ManualTimeState::get().enabled = enabled;
}

bool isEnabled()
{
    return ManualTimeState::get().enabled;
}

void advance(int ms)
{
    ManualTimeState& manual = ManualTimeState::get();
    const qint64 target = manual.now + ms;
    // Searched afresh each round, as a slot may start, stop or delete timers.
    for (;;) {
        SteppedTimer* next = nullptr;
        for (SteppedTimer* timer : std::as_const(manual.waiting)) {
            const qint64 due = ManualTimeState::deadlineOf(timer);
            // Equal deadlines fire in the order they were started.
            if (due <= target && (!next || due < ManualTimeState::deadlineOf(next)))
                next = timer;
        }
        if (!next)
            break;
        // From 0, advance(100) fires a 30 ms timer that its slot restarts at 30, 60 and 90.
        manual.now = ManualTimeState::deadlineOf(next);
        ManualTimeState::fire(next);
    }
    manual.now = target;
}

} // namespace ManualTime
