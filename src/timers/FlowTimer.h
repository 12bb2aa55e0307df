// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// A one-shot five-minute countdown started from the flow button. The application
// keeps one for the whole run, so a running countdown survives the editor being
// rebuilt.
class FlowTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int totalSeconds READ totalSeconds CONSTANT)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    // "5:00", "0:59", ...
    Q_PROPERTY(QString displayTime READ displayTime NOTIFY remainingChanged)
    // Running, or run down and not yet restarted.
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)

public:
    static constexpr int defaultTotalSeconds = 300;
    static constexpr int tickMs = 1000;

    explicit FlowTimer(QObject* parent = nullptr);

    [[nodiscard]] int totalSeconds() const { return defaultTotalSeconds; }
    [[nodiscard]] int remaining() const { return m_remaining; }
    [[nodiscard]] bool isRunning() const { return m_ticker.isActive(); }
    [[nodiscard]] bool isActive() const { return isRunning() || m_remaining < totalSeconds(); }
    [[nodiscard]] QString displayTime() const;

    Q_INVOKABLE void start();
    void stop();
    // One second of the countdown; the ticker calls it, tests call it directly.
    void tick();

Q_SIGNALS:
    void remainingChanged();
    void isRunningChanged();
    void isActiveChanged();

private:
    void setRemaining(int seconds);

    int m_remaining = defaultTotalSeconds;
    QTimer m_ticker;
};
