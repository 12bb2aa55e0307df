// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CalendarEvent.h"

#include <QDateTime>
#include <QList>

#include <memory>

// Where the upcoming events come from. Called on a worker thread; it must come back
// within a bounded time whatever the calendar service does, and report any failure
// as an empty list.
class CalendarSource {
public:
    // Inline, so that the calendar module needs nothing of the app's own code.
    virtual ~CalendarSource() = default;

    // Every occurrence of every event that overlaps [from, to), in any order.
    virtual QList<CalendarEvent> eventsOverlapping(const QDateTime& from, const QDateTime& to) = 0;
};

// The user's calendars as the desktop keeps them (evolution-data-server). Its
// libraries are loaded with the calendar module on the first query, on the thread
// that asks; without the module every query finds nothing.
std::shared_ptr<CalendarSource> makeSystemCalendarSource();

// What the calendar module exports: a new evolution-data-server source.
extern "C" {
using CreateCalendarSource = CalendarSource* (*)();
}
inline constexpr const char* createCalendarSourceSymbol = "tovraCreateEdsCalendarSource";
