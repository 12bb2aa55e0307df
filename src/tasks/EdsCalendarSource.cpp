// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EdsCalendarSource.h"

#include "TasksLogging.h"

#include <QFileInfo>
#include <QTimeZone>

#include <libecal/libecal.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// A query whose service never lets go keeps its thread until the service's own D-Bus
// timeout; past this many such threads no further one is started.
constexpr int maxRunningQueries = 4;
std::atomic<int> runningQueries {0};

// The service reads floating and all-day times in a zone of its own choosing, so it is
// asked for a day more on either side and the occurrences are cut to the window here.
constexpr qint64 slackSeconds = 24 * 60 * 60;

// The panel has nothing to say about a calendar that cannot be read; one line in the
// log is enough for whoever looks.
void warnOnce(const char* what, const GError* error = nullptr)
{
    static std::atomic_bool warned {false};
    if (warned.exchange(true))
        return;
    if (error)
        qCWarning(lcTasks, "Calendar: %s: %s", what, error->message);
    else
        qCWarning(lcTasks, "Calendar: %s", what);
}

struct GObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A main context of the query's own, the thread default for as long as it lives, so that
// nothing libecal schedules ever lands in the GUI thread's context.
class PrivateMainContext {
public:
    PrivateMainContext()
        : m_context(g_main_context_new())
    {
        g_main_context_push_thread_default(m_context);
    }
    ~PrivateMainContext()
    {
        // Pending callbacks hold references to the clients; let them release them.
        while (g_main_context_iteration(m_context, FALSE)) { }
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }
    PrivateMainContext(const PrivateMainContext&) = delete;
    PrivateMainContext& operator=(const PrivateMainContext&) = delete;

private:
    GMainContext* m_context;
};

// Floating times and recurrences are expanded in this zone: the one Qt shows times in.
ICalTimezone* localZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (!id.isEmpty()) {
        if (ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(id.constData()))
            return zone;
    }
    if (ICalTimezone* zone = e_cal_util_get_system_timezone())
        return zone;
    return i_cal_timezone_get_utc_timezone();
}

QDateTime instantOf(const ICalTime* time)
{
    gint year = 0, month = 0, day = 0;
    i_cal_time_get_date(time, &year, &month, &day);
    const QDate date(year, month, day);
    // A date without a time is a whole day wherever the user is: it begins at local midnight.
    if (i_cal_time_is_date(time))
        return QDateTime(date, QTime(0, 0));
    if (ICalTimezone* zone = i_cal_time_get_timezone(time))
        return QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet_with_zone(time, zone));
    // A floating time is a wall-clock time in the user's own zone.
    gint hour = 0, minute = 0, second = 0;
    i_cal_time_get_time(time, &hour, &minute, &second);
    return QDateTime(date, QTime(hour, minute, qMin(second, 59)));
}

struct Collector {
    QString calendarUid;
    QDateTime from;
    QDateTime to;
    QList<CalendarEvent> events;
};

gboolean collectOccurrence(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data,
    GCancellable* cancellable, GError** /*error*/)
{
    auto* collector = static_cast<Collector*>(data);
    const QDateTime begins = instantOf(start);
    QDateTime ends = end ? instantOf(end) : begins;
    if (!begins.isValid())
        return TRUE;
    if (!ends.isValid() || ends < begins)
        ends = begins;
    // Started before the window ends and still going on when it begins; an occurrence
    // without duration counts at its start.
    const bool overlaps
        = begins < collector->to && (ends > collector->from || (ends == begins && begins >= collector->from));
    if (overlaps) {
        CalendarEvent event;
        const gchar* uid = i_cal_component_get_uid(component);
        // The same invitation can sit in two calendars, and each occurrence of a
        // recurring event needs a key of its own.
        event.identifier = collector->calendarUid + QLatin1Char('/') + QString::fromUtf8(uid ? uid : "")
            + QLatin1Char('/') + QString::number(begins.toSecsSinceEpoch());
        const gchar* summary = i_cal_component_get_summary(component);
        if (summary && *summary)
            event.title = QString::fromUtf8(summary);
        event.start = begins.toLocalTime();
        collector->events.append(std::move(event));
    }
    return !g_cancellable_is_cancelled(cancellable);
}

// Without a session bus GLib would launch a bus of its own (dbus-launch) for every
// query, one more daemon each time the panel is shown; there are no calendars then.
bool sessionBusExists()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime) + QStringLiteral("/bus"));
}

// Runs on a thread of its own. Nothing here returns a partial result after cancellation.
std::optional<QList<CalendarEvent>> queryCalendars(
    const QDateTime& from, const QDateTime& to, GCancellable* cancellable)
{
    if (!sessionBusExists()) {
        warnOnce("no session bus", nullptr);
        return std::nullopt;
    }
    PrivateMainContext context;
    GError* error = nullptr;
    GObjectPtr<ESourceRegistry> registry(e_source_registry_new_sync(cancellable, &error));
    if (!registry) {
        warnOnce("no source registry", error);
        g_clear_error(&error);
        return std::nullopt;
    }

    ICalTimezone* zone = localZone();
    QList<CalendarEvent> events;
    GList* calendars = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
    for (GList* link = calendars; link && !g_cancellable_is_cancelled(cancellable); link = link->next) {
        ESource* calendar = E_SOURCE(link->data);
        // (guint32)-1: do not wait for a remote calendar to come online; 0 would wait forever.
        GObjectPtr<EClient> client(e_cal_client_connect_sync(
            calendar, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), cancellable, &error));
        if (!client) {
            // One calendar that cannot be opened does not hide the others.
            warnOnce("a calendar could not be opened", error);
            g_clear_error(&error);
            continue;
        }
        e_cal_client_set_default_timezone(E_CAL_CLIENT(client.get()), zone);
        Collector collector {QString::fromUtf8(e_source_get_uid(calendar)), from, to, {}};
        e_cal_client_generate_instances_sync(E_CAL_CLIENT(client.get()),
            from.toSecsSinceEpoch() - slackSeconds, to.toSecsSinceEpoch() + slackSeconds, cancellable,
            collectOccurrence, &collector);
        events += collector.events;
    }
    g_list_free_full(calendars, g_object_unref);

    if (g_cancellable_is_cancelled(cancellable))
        return std::nullopt;
    return events;
}

struct PendingQuery {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<QList<CalendarEvent>> events;
    GCancellable* cancellable = g_cancellable_new();

    PendingQuery() = default;
    PendingQuery(const PendingQuery&) = delete;
    PendingQuery& operator=(const PendingQuery&) = delete;
    ~PendingQuery() { g_object_unref(cancellable); }
};

} // namespace

EdsCalendarSource::EdsCalendarSource(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
}

QList<CalendarEvent> EdsCalendarSource::eventsOverlapping(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid() || !(from < to))
        return {};
    if (runningQueries.load() >= maxRunningQueries) {
        warnOnce("the calendar service is not answering");
        return {};
    }

    // The query gets a thread of its own: some of libecal's set-up waits on the
    // service without a cancellable, and this caller must come back in time anyway.
    auto query = std::make_shared<PendingQuery>();
    ++runningQueries;
    try {
        std::thread([query, from, to] {
            std::optional<QList<CalendarEvent>> events = queryCalendars(from, to, query->cancellable);
            {
                std::lock_guard lock(query->mutex);
                query->events = std::move(events);
                query->done = true;
            }
            query->finished.notify_all();
            --runningQueries;
        }).detach();
    } catch (const std::system_error&) {
        --runningQueries;
        warnOnce("no thread for the query");
        return {};
    }

    std::unique_lock lock(query->mutex);
    if (!query->finished.wait_for(lock, m_timeout, [&] { return query->done; })) {
        lock.unlock();
        g_cancellable_cancel(query->cancellable);
        warnOnce("the calendar service did not answer in time");
        return {};
    }
    return query->events.value_or(QList<CalendarEvent> {});
}
