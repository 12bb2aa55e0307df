// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The focus timer's remaining time in words, for a screen reader: "24 minutes left".
// Whole minutes begun, so the words change once a minute and a reader hears the time
// when it asks for it, not a new name every second. QML:
//     Accessible.name: SpokenTimeLeft.of(PomodoroTimer.timeRemaining)
class SpokenTimeLeft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    [[nodiscard]] static QString text(int seconds);
    Q_INVOKABLE [[nodiscard]] QString of(int seconds) const { return text(seconds); }
};
