// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

class QSettings;

// The run of consecutive days on which the tasks panel was looked at, kept in the
// app's settings under "tovra.lastWriteDate" (the local midnight of the last day
// counted) and "tovra.currentStreak". Days are local calendar days, so a day of 23
// or 25 hours at a daylight-saving change counts as one.
namespace TaskStreak {

inline constexpr auto lastWriteDateKey = "tovra.lastWriteDate";
inline constexpr auto currentStreakKey = "tovra.currentStreak";

// The streak as of `now`, recording today where the streak starts or grows.
[[nodiscard]] int currentStreak(QSettings& settings, const QDateTime& now);

} // namespace TaskStreak
