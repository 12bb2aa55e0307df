// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

// A one-shot timer on the wall clock. QML's own Timer runs on the animation
// clock, which a window without vsync throttling (or a stalled first frame) can
// drive faster or slower than real time; a wait the user sees must not depend
// on it.
class WallTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    explicit WallTimer(QObject* parent = nullptr);

    [[nodiscard]] int interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds);
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void intervalChanged();
    void runningChanged();
    void triggered();

private:
    QTimer m_timer;
};
