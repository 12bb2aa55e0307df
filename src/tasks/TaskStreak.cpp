// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TaskStreak.h"

#include <QSettings>
#include <QVariant>

namespace TaskStreak {

namespace {
// A stored value of any other kind than a date counts as absent.
std::optional<QDateTime> storedDate(const QSettings& settings)
{
    const QVariant value = settings.value(QLatin1String(lastWriteDateKey));
    if (value.metaType().id() != QMetaType::QDateTime)
        return std::nullopt;
    const QDateTime date = value.toDateTime();
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// The settings file keeps numbers as text; anything that is not a whole number reads as 0.
int storedStreak(const QSettings& settings)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(currentStreakKey)).toInt(&ok);
    return ok ? value : 0;
}

int record(QSettings& settings, int streak, const QDate& today)
{
    settings.setValue(QLatin1String(currentStreakKey), streak);
    settings.setValue(QLatin1String(lastWriteDateKey), today.startOfDay());
    return streak;
}
}

int currentStreak(QSettings& settings, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    const std::optional<QDateTime> stored = storedDate(settings);
    if (!stored)
        return record(settings, 1, today);
    const QDate lastDay = stored->toLocalTime().date();
    if (!today.isValid() || !lastDay.isValid())
        return storedStreak(settings);
    const qint64 days = lastDay.daysTo(today);
    if (days == 1)
        return record(settings, storedStreak(settings) + 1, today);
    if (days == 0)
        return storedStreak(settings);
    return record(settings, 1, today);
}

} // namespace TaskStreak
