// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CalendarEvent.h"
#include "CalendarSource.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <memory>

// The events of the next day for the tasks panel. Each fetch asks the calendar source on
// a thread of its own; the GUI thread never waits for it. Only the newest fetch's result
// is delivered, and none after this object is gone.
class UpcomingEvents : public QObject {
    Q_OBJECT

public:
    explicit UpcomingEvents(std::shared_ptr<CalendarSource> source, QObject* parent = nullptr);
    ~UpcomingEvents() override;

    // Asks for the events overlapping [now, windowEnd(now)); fetched() follows later.
    void fetch(const QDateTime& now);

    // The same local clock time on the next calendar day (23 or 25 hours later across a
    // daylight-saving change); now itself when there is no such time.
    static QDateTime windowEnd(const QDateTime& now);
    // Earliest start first; events with equal starts keep the source's order.
    static QList<CalendarEvent> sortedByStart(QList<CalendarEvent> events);

Q_SIGNALS:
    // On the GUI thread, sorted by start; empty when the calendars could not be read.
    void fetched(const QList<CalendarEvent>& events);

private:
    struct Mailbox;

    void deliver(quint64 generation, const QList<CalendarEvent>& events);

    std::shared_ptr<CalendarSource> m_source;
    std::shared_ptr<Mailbox> m_mailbox;
    quint64 m_generation = 0;
};
