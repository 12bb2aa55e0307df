// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

// An absolute instant: seconds since 2001-01-01 00:00:00 UTC, as the store file keeps it.
using Timestamp = double;

inline constexpr double referenceDateUnixOffset = 978307200.0;

[[nodiscard]] inline Timestamp timestampNow()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - referenceDateUnixOffset;
}

[[nodiscard]] inline QDateTime dateTimeFromTimestamp(Timestamp t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64((t + referenceDateUnixOffset) * 1000.0));
}

[[nodiscard]] inline Timestamp timestampFromDateTime(const QDateTime& dt)
{
    return double(dt.toMSecsSinceEpoch()) / 1000.0 - referenceDateUnixOffset;
}
