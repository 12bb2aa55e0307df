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
    virtual ~CalendarSource();

    // Every occurrence of every event that overlaps [from, to), in any order.
    virtual QList<CalendarEvent> eventsOverlapping(const QDateTime& from, const QDateTime& to) = 0;
};

// The user's calendars as the desktop keeps them (evolution-data-server).
std::shared_ptr<CalendarSource> makeSystemCalendarSource();
