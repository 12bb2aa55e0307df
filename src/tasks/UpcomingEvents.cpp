// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpcomingEvents.h"

#include "TasksLogging.h"

#include <QMetaObject>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

// What a query's thread shares with the GUI thread: the receiver, cleared under the lock
// when it is destroyed, so that a result is posted only to a living object. Qt discards
// events still queued for an object when it is deleted.
struct UpcomingEvents::Mailbox {
    std::mutex mutex;
    UpcomingEvents* receiver = nullptr;
};

UpcomingEvents::UpcomingEvents(std::shared_ptr<CalendarSource> source, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->receiver = this;
}

UpcomingEvents::~UpcomingEvents()
{
    std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->receiver = nullptr;
}

void UpcomingEvents::fetch(const QDateTime& now)
{
    const quint64 generation = ++m_generation;
    if (!m_source)
        return;
    const QDateTime from = now;
    const QDateTime to = windowEnd(now);
    // A detached thread, not a pool: quitting must never wait for a service that hangs.
    // It holds only shared state, so it may outlive this object.
    try {
        std::thread([source = m_source, mailbox = m_mailbox, generation, from, to] {
            QList<CalendarEvent> events = sortedByStart(source->eventsOverlapping(from, to));
            std::lock_guard lock(mailbox->mutex);
            if (!mailbox->receiver)
                return;
            UpcomingEvents* receiver = mailbox->receiver;
            QMetaObject::invokeMethod(
                receiver, [receiver, generation, events] { receiver->deliver(generation, events); },
                Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        qCWarning(lcTasks, "Calendar: no thread for the query");
    }
}

void UpcomingEvents::deliver(quint64 generation, const QList<CalendarEvent>& events)
{
    if (generation == m_generation)
        Q_EMIT fetched(events);
}

QDateTime UpcomingEvents::windowEnd(const QDateTime& now)
{
    const QDateTime end = now.toLocalTime().addDays(1);
    return end.isValid() ? end : now;
}

QList<CalendarEvent> UpcomingEvents::sortedByStart(QList<CalendarEvent> events)
{
    std::stable_sort(events.begin(), events.end(),
        [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
    return events;
}
