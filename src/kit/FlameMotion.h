// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <functional>

// The three swings of the flame emblem (AnimatedFlame), stepped at a low rate, and
// when they stop. Each step redraws the whole window, which costs a software
// renderer milliseconds, so the flame moves only for a while after it is shown or its
// window becomes active, then eases to rest and stays still; while its window is
// inactive it rests too. At rest no timer runs and nothing asks for a frame.
class FlameMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whether the flame is visible.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // Whether its window is the active one.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // How long it moves after it is shown or its window becomes active (ms).
    Q_PROPERTY(int moveMs READ moveMs WRITE setMoveMs NOTIFY moveMsChanged)
    // Phases of the three swings, 0 (rest) to 1.
    Q_PROPERTY(double flickerA READ flickerA NOTIFY phasesChanged)
    Q_PROPERTY(double flickerB READ flickerB NOTIFY phasesChanged)
    Q_PROPERTY(double glowBreathing READ glowBreathing NOTIFY phasesChanged)
    // Steps are being taken: the flame moves or is still coming to rest.
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)

public:
    // The motions step ten times a second instead of every frame: the swings are slow
    // and a few pixels wide.
    static constexpr int stepMs = 100;
    // Coming to rest, the swings shrink to nothing over this long.
    static constexpr int restMs = 800;
    static constexpr int defaultMoveMs = 4000;
    // Half periods of the swings.
    static constexpr int flickerAMs = 1200;
    static constexpr int flickerBMs = 900;
    static constexpr int glowMs = 2000;

    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    explicit FlameMotion(QObject* parent = nullptr);

    // Tests move time by hand and call step() for the timer.
    void setClock(Clock clock);
    void step();

    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] int moveMs() const { return m_moveMs; }
    void setMoveMs(int ms);
    [[nodiscard]] double flickerA() const { return m_flickerA; }
    [[nodiscard]] double flickerB() const { return m_flickerB; }
    [[nodiscard]] double glowBreathing() const { return m_glowBreathing; }
    [[nodiscard]] bool moving() const { return m_timer.isActive(); }

Q_SIGNALS:
    void shownChanged();
    void activeChanged();
    void moveMsChanged();
    void phasesChanged();
    void movingChanged();

private:
    void wake();
    void setPhases(double a, double b, double glow);
    void setMoving(bool moving);

    Clock m_clock;
    QTimer m_timer;
    bool m_shown = false;
    bool m_active = false;
    int m_moveMs = defaultMoveMs;
    // When the current motion began (its phases count from there) and until when it
    // moves at full swing.
    qint64 m_startedAt = 0;
    qint64 m_moveUntil = 0;
    // The share of its swings the flame shows: 1 while it moves, falling to 0 at rest.
    double m_amplitude = 0;
    double m_flickerA = 0;
    double m_flickerB = 0;
    double m_glowBreathing = 0;
};
