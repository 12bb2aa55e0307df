// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// Runs a line of timer steps such as "start tick*1500 pause": each word names an
// action, and "word*N" repeats it N times. Returns false on an unknown word.
inline bool runTimerScript(const QString& script, const std::map<QString, std::function<void()>>& actions)
{
    const QStringList words = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QStringList parts = word.split(QLatin1Char('*'));
        const auto action = actions.find(parts[0]);
        bool ok = true;
        const int times = parts.size() > 1 ? parts[1].toInt(&ok) : 1;
        if (action == actions.end() || !ok || parts.size() > 2)
            return false;
        for (int i = 0; i < times; ++i)
            action->second();
    }
    return true;
}
