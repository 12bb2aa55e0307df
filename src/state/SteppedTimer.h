// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

// A single-shot timer whose time tests move by hand. In the app it runs on a QTimer;
// once a test has switched on ManualTime, it waits for ManualTime::advance instead,
// so a test steps through a debounce or a delay without sleeping. Restarting it
// pushes its deadline back, as a QTimer's restart does.
class SteppedTimer : public QObject {
    Q_OBJECT
public:
    explicit SteppedTimer(int intervalMs, QObject* parent = nullptr);
    ~SteppedTimer() override;

    void start();
    void stop();
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] int interval() const { return m_intervalMs; }
    // For the next start.
    void setInterval(int intervalMs);

Q_SIGNALS:
    void timeout();

private:
    friend struct ManualTimeState;
    void fire();

    int m_intervalMs;
    QTimer m_timer;
    // Under manual time: when it fires, in ManualTime's milliseconds; -1 when idle.
    qint64 m_manualDeadline = -1;
};

// The clock of every SteppedTimer started while it is on. Tests only; a timer keeps
// the kind of time it was started under until it fires or stops.
namespace ManualTime {
void setEnabled(bool enabled);
[[nodiscard]] bool isEnabled();
// Moves the clock on by ms, firing every timer that falls due on the way in the
// order of their deadlines (a timer started by one that fires counts from then).
void advance(int ms);
} // namespace ManualTime
