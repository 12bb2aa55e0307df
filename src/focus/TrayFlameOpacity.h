// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>

// How bright the timer's flame is drawn, in the tray and in the window's label:
// it rests at 0.8 while the focus timer is stopped and breathes between 0.5 and
// 1.0 while it runs, one eased second each way, starting dim when the timer starts.
class TrayFlameOpacity : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double restingOpacity = 0.8;
    static constexpr double dimOpacity = 0.5;
    static constexpr double brightOpacity = 1.0;
    // One way of the breath; a full breath takes twice as long.
    static constexpr double breathSeconds = 1.0;

    using QObject::QObject;

    // secondsRunning counts from the moment the timer last started.
    [[nodiscard]] static double opacity(bool isRunning, double secondsRunning);
    // The opacity rounded to one of `steps` evenly spaced levels from dim to bright,
    // so that a drawn icon is reused instead of painted again. With 11 levels the
    // resting opacity is a level of its own.
    [[nodiscard]] static int level(double opacity, int steps);
    [[nodiscard]] static double opacityOfLevel(int level, int steps);

    Q_INVOKABLE [[nodiscard]] double at(bool isRunning, double secondsRunning) const
    {
        return opacity(isRunning, secondsRunning);
    }
};
