// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The focus/break countdown: 25 minutes of focus, then 5 of break, each phase
// started by hand. Counted in whole ticks, never from the clock.
class PomodoroTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int timeRemaining READ timeRemaining NOTIFY timeRemainingChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isFocusPhase READ isFocusPhase NOTIFY isFocusPhaseChanged)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY sessionCountChanged)
    // "25:00", "04:59", ...
    Q_PROPERTY(QString displayTime READ displayTime NOTIFY timeRemainingChanged)
    // 0 at the start of a phase, 1 when it has run down.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    static constexpr int focusSeconds = 1500;
    static constexpr int breakSeconds = 300;
    static constexpr int tickMs = 1000;

    explicit PomodoroTimer(QObject* parent = nullptr);

    [[nodiscard]] int timeRemaining() const { return m_timeRemaining; }
    [[nodiscard]] bool isRunning() const { return m_ticker.isActive(); }
    [[nodiscard]] bool isFocusPhase() const { return m_isFocusPhase; }
    [[nodiscard]] int sessionCount() const { return m_sessionCount; }
    [[nodiscard]] QString displayTime() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] int phaseLength() const { return m_isFocusPhase ? focusSeconds : breakSeconds; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void reset();
    // One second of the countdown; the ticker calls it, tests call it directly.
    void tick();

Q_SIGNALS:
    void timeRemainingChanged();
    void isRunningChanged();
    void isFocusPhaseChanged();
    void sessionCountChanged();
    void progressChanged();

private:
    void completePhase();
    void setTimeRemaining(int seconds);

    int m_timeRemaining = focusSeconds;
    bool m_isFocusPhase = true;
    int m_sessionCount = 0;
    QTimer m_ticker;
};
