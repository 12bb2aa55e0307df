// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CalendarSource.h"

#include <chrono>

// The calendars of evolution-data-server, the store behind GNOME Calendar, Evolution and
// online accounts: every enabled calendar, recurring events expanded into occurrences.
//
// Each query runs on a thread of its own with a private GLib main context and gives up
// after the timeout: the blocking calls are cancelled, and if the service still does
// not let go, the caller gets an empty list while the query's thread finishes on its own.
class EdsCalendarSource final : public CalendarSource {
public:
    explicit EdsCalendarSource(std::chrono::milliseconds timeout = std::chrono::seconds(4));

    QList<CalendarEvent> eventsOverlapping(const QDateTime& from, const QDateTime& to) override;

private:
    std::chrono::milliseconds m_timeout;
};
