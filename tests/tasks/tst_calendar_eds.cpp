// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The evolution-data-server calendar source. EdsCalendarTest runs inside the session
// bus and home that tst_calendar_eds.sh makes for it, with calendar files it writes
// itself; CalendarNoServiceTest runs where there is no session bus at all.

#include "EdsCalendarSource.h"
#include "UpcomingEvents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gio/gio.h>

#include <csignal>
#include <sys/types.h>

using namespace std::chrono_literals;

namespace {

// Converts to UTC before printing, so the trailing Z is true whatever zone the time carries: 09:30
// on 10 June 2026 in Berlin becomes 20260610T073000Z. The T and Z are quoted so that they are
// printed as letters.
QString utcStamp(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}
// Prints the clock digits of the zone the time already carries and converts nothing. For a
// property with a TZID the caller has to convert to that zone first; without a TZID the digits are
// a floating time.
QString wallStamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}
QString dateStamp(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// The TZID here has to match the one in an event's DTSTART;TZID. Standard time begins on the first
// Sunday of November, daylight time on the second Sunday of March.
const char newYorkZone[] = "BEGIN:VTIMEZONE\r\n"
                           "TZID:America/New_York\r\n"
                           "BEGIN:STANDARD\r\n"
                           "DTSTART:19701101T020000\r\n"
                           "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                           "TZOFFSETFROM:-0400\r\n"
                           "TZOFFSETTO:-0500\r\n"
                           "TZNAME:EST\r\n"
                           "END:STANDARD\r\n"
                           "BEGIN:DAYLIGHT\r\n"
                           "DTSTART:19700308T020000\r\n"
                           "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                           "TZOFFSETFROM:-0500\r\n"
                           "TZOFFSETTO:-0400\r\n"
                           "TZNAME:EDT\r\n"
                           "END:DAYLIGHT\r\n"
                           "END:VTIMEZONE\r\n";

// Builds an iCalendar file event by event; each property line is given whole.
class CalendarFile {
public:
    // Properties are passed without a line end, as the CRLF is added here. They are appended after
    // arg() has run, so a percent sign in one is not taken for a placeholder.
    void add(const QString& uid, const QStringList& properties)
    {
        m_text += QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20200101T000000Z\r\n").arg(uid);
        for (const QString& property : properties)
            m_text += property + QStringLiteral("\r\n");
        m_text += QStringLiteral("END:VEVENT\r\n");
    }
    // Zones are kept apart from the events so that write() can put them first, in whatever order
    // the two were added.
    void addZone(const char* zone) { m_zones += QString::fromLatin1(zone); }

    bool write(const QString& path) const
    {
        // QFile::open() does not create missing folders, so the path is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QString text
            = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tovra//Tests//EN\r\n") + m_zones
            + m_text + QStringLiteral("END:VCALENDAR\r\n");
        return file.write(text.toUtf8()) > 0;
    }

private:
    QString m_zones;
    QString m_text;
};

// A calendar of the built-in local kind, next to the one the service makes itself.
bool addLocalCalendar(const QString& uid, const QString& name, bool enabled, const CalendarFile& events)
{
    // The uid names both the .source file and the folder of the calendar's events; the two must
    // agree for the service to bring them together.
    const QString sourcePath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/evolution/sources/")
        + uid + QStringLiteral(".source");
    QDir().mkpath(QFileInfo(sourcePath).absolutePath());
    QFile source(sourcePath);
    if (!source.open(QIODevice::WriteOnly))
        return false;
    // Both values go in with one arg() call, so a name that itself holds %2 would not be filled in
    // a second time. A disabled calendar still gets its events written below: they are there to be
    // found if the flag were ignored.
    source.write(QStringLiteral("[Data Source]\nDisplayName=%1\nEnabled=%2\nParent=local-stub\n\n"
                                "[Calendar]\nBackendName=local\n")
                     .arg(name, enabled ? QStringLiteral("true") : QStringLiteral("false"))
                     .toUtf8());
    return events.write(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/evolution/calendar/") + uid
        + QStringLiteral("/calendar.ics"));
}

// The process that owns a name on the test's own bus.
pid_t ownerOf(const char* busName)
{
    // Asks the bus daemon, not the service itself, for the process. Each failure gives 0, which a
    // caller must rule out before sending a signal: kill() with 0 reaches the whole process group
    // of the test.
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return 0;
    }
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "GetConnectionUnixProcessID", g_variant_new("(s)", busName),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    // The session connection is shared within the process; this gives back the reference taken
    // above. The reply is held separately and stays valid.
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return 0;
    }
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    return pid_t(pid);
}

// Keeps a service stopped, as one that never answers, and lets it go on however the test ends.
class StoppedProcess {
public:
    // A stopped process keeps its sockets open and its bus name owned, so calls to it stay
    // unanswered instead of failing at once as they would after a kill.
    explicit StoppedProcess(pid_t pid)
        : m_pid(pid)
    {
        ::kill(m_pid, SIGSTOP);
    }
    ~StoppedProcess() { ::kill(m_pid, SIGCONT); }
    // A copy would let the process go on as soon as the first of the two objects was destroyed.
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

private:
    pid_t m_pid;
};

// An empty optional matches just the events that have no title; an empty string is a different
// title. All matches are returned, so a caller can also notice an event that came twice.
QList<CalendarEvent> withTitle(const QList<CalendarEvent>& events, const std::optional<QString>& title)
{
    QList<CalendarEvent> found;
    for (const CalendarEvent& event : events) {
        if (event.title == title)
            found.append(event);
    }
    return found;
}

} // namespace

// initTestCase() writes the calendars and keeps the answer of the first query; the other tests
// compare against that. Qt Test runs the slots in the order they are declared, so the test that
// stops the services comes after those that need them running.
class EdsCalendarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void events_data();
    void events();
    void identifiersAreUnique();
    void systemSourceLoadsTheModule();
    void manyEvents();
    void serviceStopsAnswering_data();
    void serviceStopsAnswering();

private:
    // Asks from the stored m_now and not from the current time, so queries made later in the run
    // cover the same window and can be compared with the first.
    QList<CalendarEvent> nextDay(CalendarSource& source) const
    {
        return source.eventsOverlapping(m_now, UpcomingEvents::windowEnd(m_now));
    }

    QDateTime m_now;
    QDateTime m_bulkDay;
    // The answer to the first successful query, the reference for the later tests.
    QList<CalendarEvent> m_nextDay;
    static constexpr int bulkCount = 3000;
};

void EdsCalendarTest::initTestCase()
{
    // Only ever inside the home the wrapper made: these tests write calendar files.
    const QString root = qEnvironmentVariable("TOVRA_CALENDAR_TEST_ROOT");
    // A skip or a failure in initTestCase() keeps the other tests of the class from running, so
    // nothing is written outside the expected folders.
    if (root.isEmpty())
        QSKIP("needs the session bus and home of tst_calendar_eds.sh");
    QCOMPARE(qEnvironmentVariable("HOME"), root);
    QCOMPARE(qEnvironmentVariable("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    QCOMPARE(qEnvironmentVariable("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));

    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, as the stamps in the calendar files hold whole seconds. With
    // 09:30:15.420 the starts read back would differ from the expected ones by 420 ms.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    m_now = now;
    const QDate today = now.date();

    CalendarFile personal;
    personal.addZone(newYorkZone);
    personal.add(QStringLiteral("ongoing"),
        {"SUMMARY:Ongoing", "DTSTART:" + utcStamp(now.addSecs(-3600)),
            "DTEND:" + utcStamp(now.addSecs(3600))});
    personal.add(QStringLiteral("ended"),
        {"SUMMARY:Ended", "DTSTART:" + utcStamp(now.addSecs(-7200)),
            "DTEND:" + utcStamp(now.addSecs(-3600))});
    const QTimeZone newYork("America/New_York");
    // Has no SUMMARY, so its title must come back empty. The digits are New York's: an event at
    // 15:00 in Berlin in June is written as 09:00.
    personal.add(QStringLiteral("untitled"),
        {"DTSTART;TZID=America/New_York:" + wallStamp(now.addSecs(2 * 3600).toTimeZone(newYork)),
            "DTEND;TZID=America/New_York:" + wallStamp(now.addSecs(3 * 3600).toTimeZone(newYork))});
    // Neither a Z nor a TZID: the digits are those of the local clock, which m_now already
    // carries.
    personal.add(QStringLiteral("floating"),
        {"SUMMARY:Floating", "DTSTART:" + wallStamp(now.addSecs(3 * 3600)),
            "DTEND:" + wallStamp(now.addSecs(4 * 3600))});
    // The series is laid out in UTC, so today's occurrence falls exactly four hours after m_now.
    // Repeated in local time since January 2020, it could be an hour off in summer.
    const QDateTime standUp = now.addSecs(4 * 3600).toUTC();
    personal.add(QStringLiteral("daily"),
        {"SUMMARY:Daily stand-up",
            "DTSTART:" + utcStamp(QDateTime(QDate(2020, 1, 1), standUp.time(), QTimeZone::utc())),
            "DTEND:" + utcStamp(QDateTime(QDate(2020, 1, 1), standUp.time().addSecs(900), QTimeZone::utc())),
            "RRULE:FREQ=DAILY"});
    // Two events alike in start and end, apart in UID and title, so that an identifier built from
    // the time alone would show up as a duplicate.
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        personal.add(QStringLiteral("same-") + name,
            {"SUMMARY:Same time " + name, "DTSTART:" + utcStamp(now.addSecs(5 * 3600)),
                "DTEND:" + utcStamp(now.addSecs(6 * 3600))});
    }
    // For dates the end is exclusive: today to tomorrow is one day, not two.
    personal.add(QStringLiteral("today"),
        {"SUMMARY:All day today", "DTSTART;VALUE=DATE:" + dateStamp(today),
            "DTEND;VALUE=DATE:" + dateStamp(today.addDays(1))});
    personal.add(QStringLiteral("tomorrow"),
        {"SUMMARY:All day tomorrow", "DTSTART;VALUE=DATE:" + dateStamp(today.addDays(1)),
            "DTEND;VALUE=DATE:" + dateStamp(today.addDays(2))});
    // On an ordinary day the window closes 24 hours after m_now, an hour before this begins.
    personal.add(QStringLiteral("beyond"),
        {"SUMMARY:Beyond", "DTSTART:" + utcStamp(now.addSecs(25 * 3600)),
            "DTEND:" + utcStamp(now.addSecs(26 * 3600))});
    QVERIFY(personal.write(
        qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/evolution/calendar/system/calendar.ics")));

    CalendarFile second;
    second.add(QStringLiteral("second"),
        {"SUMMARY:Second calendar", "DTSTART:" + utcStamp(now.addSecs(6 * 3600)),
            "DTEND:" + utcStamp(now.addSecs(7 * 3600))});
    QVERIFY(addLocalCalendar(QStringLiteral("tovra-test-second"), QStringLiteral("Second"), true, second));

    // At the same hours as the event of the second calendar, which is expected in the answer. If
    // this one is missing, the disabled calendar is the reason and not the window.
    CalendarFile hidden;
    hidden.add(QStringLiteral("hidden"),
        {"SUMMARY:Hidden", "DTSTART:" + utcStamp(now.addSecs(6 * 3600)),
            "DTEND:" + utcStamp(now.addSecs(7 * 3600))});
    QVERIFY(addLocalCalendar(QStringLiteral("tovra-test-hidden"), QStringLiteral("Hidden"), false, hidden));

    // A busy day a month ahead, in a calendar of its own.
    m_bulkDay = QDateTime(today.addDays(30), QTime(0, 0));
    CalendarFile bulk;
    for (int i = 0; i < bulkCount; ++i) {
        // Starts are 20 seconds apart from 01:00, so no two are equal and the sorted order is
        // known. The last, number 2999, begins 59980 seconds later, at 17:39:40 on an ordinary
        // day, still well inside the window.
        const QDateTime start = m_bulkDay.addSecs(3600 + i * 20);
        bulk.add(QStringLiteral("bulk-%1").arg(i),
            {QStringLiteral("SUMMARY:Bulk %1").arg(i), "DTSTART:" + utcStamp(start),
                "DTEND:" + utcStamp(start.addSecs(600))});
    }
    QVERIFY(addLocalCalendar(QStringLiteral("tovra-test-bulk"), QStringLiteral("Bulk"), true, bulk));

    // The first query starts the services on the test's bus; they may export the
    // calendars a moment after they answer.
    EdsCalendarSource source(10s);
    QElapsedTimer timer;
    timer.start();
    int attempts = 0;
    // The second calendar is the sign that the added calendars are exported; an answer without it
    // is asked for again. No new attempt starts after 20 seconds, but one already begun may take
    // its own 10 seconds more.
    do {
        ++attempts;
        m_nextDay = nextDay(source);
    } while (withTitle(m_nextDay, QStringLiteral("Second calendar")).isEmpty() && timer.elapsed() < 20000);
    qInfo("first query, services starting: %lld ms, %d attempt(s)", timer.elapsed(), attempts);
    QVERIFY(!m_nextDay.isEmpty());
}

void EdsCalendarTest::events_data()
{
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<QDateTime>("start"); // invalid: not in the next day

    const QDateTime now = m_now;
    const QDate today = now.date();
    // The typed parameter turns both a string and std::nullopt into the optional that the column
    // was declared with; Qt Test requires the streamed type to match the column's.
    const auto row = [](const char* name, const std::optional<QString>& title, const QDateTime& start) {
        QTest::newRow(name) << title << start;
    };
    row("began an hour ago, still going on", QStringLiteral("Ongoing"), now.addSecs(-3600));
    row("ended an hour ago", QStringLiteral("Ended"), {});
    row("no summary, New York time", std::nullopt, now.addSecs(2 * 3600));
    row("floating time: the user's clock", QStringLiteral("Floating"), now.addSecs(3 * 3600));
    row("daily since 2020: today's occurrence", QStringLiteral("Daily stand-up"), now.addSecs(4 * 3600));
    row("same start, first", QStringLiteral("Same time A"), now.addSecs(5 * 3600));
    row("same start, second", QStringLiteral("Same time B"), now.addSecs(5 * 3600));
    row("all day today: local midnight", QStringLiteral("All day today"), QDateTime(today, QTime(0, 0)));
    row("all day tomorrow: local midnight", QStringLiteral("All day tomorrow"),
        QDateTime(today.addDays(1), QTime(0, 0)));
    row("25 hours ahead", QStringLiteral("Beyond"), {});
    row("another enabled calendar", QStringLiteral("Second calendar"), now.addSecs(6 * 3600));
    row("a disabled calendar", QStringLiteral("Hidden"), {});
    row("a month ahead", QStringLiteral("Bulk 0"), {});
}

void EdsCalendarTest::events()
{
    QFETCH(std::optional<QString>, title);
    QFETCH(QDateTime, start);

    const QList<CalendarEvent> found = withTitle(m_nextDay, title);
    if (!start.isValid()) {
        QCOMPARE(found.size(), 0);
        return;
    }
    // Exactly one: a recurring event must give a single occurrence for the window, and no event
    // may be reported twice.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().start, start);
    QCOMPARE(found.first().start.toSecsSinceEpoch(), start.toSecsSinceEpoch());
}

void EdsCalendarTest::identifiersAreUnique()
{
    // Ongoing, the untitled one, Floating, Daily stand-up, Same time A and B, the two all-day
    // events and Second calendar make nine.
    QCOMPARE(m_nextDay.size(), 9);
    QSet<QString> identifiers;
    for (const CalendarEvent& event : m_nextDay) {
        QVERIFY(!event.identifier.isEmpty());
        identifiers.insert(event.identifier);
    }
    QCOMPARE(identifiers.size(), m_nextDay.size());

    // Asked again, the same occurrences keep their keys.
    EdsCalendarSource source;
    QElapsedTimer timer;
    timer.start();
    const QList<CalendarEvent> events = nextDay(source);
    qInfo("next day, services running: %lld ms (worker thread)", timer.elapsed());
    QSet<QString> again;
    for (const CalendarEvent& event : events)
        again.insert(event.identifier);
    // A new source object answered this time, so the keys cannot depend on the state of the first
    // one.
    QCOMPARE(again, identifiers);
}

// The app reaches the service only through the calendar module, loaded on the
// first query: it must be found, and answer as the source linked in here does.
void EdsCalendarTest::systemSourceLoadsTheModule()
{
    // Set before the query, so that the warning about a missing module fails the test by itself.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("no calendar module")));
    const std::shared_ptr<CalendarSource> source = makeSystemCalendarSource();
    QSet<QString> expected;
    for (const CalendarEvent& event : std::as_const(m_nextDay))
        expected.insert(event.identifier);
    QSet<QString> found;
    for (const CalendarEvent& event : nextDay(*source))
        found.insert(event.identifier);
    QCOMPARE(found, expected);
}

void EdsCalendarTest::manyEvents()
{
    // The service takes seconds for this many on a busy machine; the bound is not
    // what is tested here.
    EdsCalendarSource source(30s);
    QElapsedTimer timer;
    timer.start();
    const QList<CalendarEvent> events
        = source.eventsOverlapping(m_bulkDay, UpcomingEvents::windowEnd(m_bulkDay));
    const qint64 queryMs = timer.elapsed();
    timer.restart();
    const QList<CalendarEvent> sorted = UpcomingEvents::sortedByStart(events);
    const qint64 sortUs = timer.nsecsElapsed() / 1000;
    qInfo("%lld events in the window: query %lld ms (worker thread), sort %lld us", qint64(events.size()),
        queryMs, sortUs);

    // The daily stand-up also falls on this day; it is left out here and counted below.
    QStringList bulkInOrder;
    for (const CalendarEvent& event : sorted) {
        if (event.title.value_or(QString()).startsWith(QStringLiteral("Bulk ")))
            bulkInOrder.append(*event.title);
    }
    QStringList expected;
    for (int i = 0; i < bulkCount; ++i)
        expected.append(QStringLiteral("Bulk %1").arg(i));
    QCOMPARE(bulkInOrder, expected);
    QCOMPARE(events.size(), bulkCount + 1); // and the daily stand-up

    // The panel's side: the GUI thread only starts the query and takes the sorted list.
    UpcomingEvents upcoming(std::make_shared<EdsCalendarSource>(10s));
    // The spy has to be connected before fetch(), or it could miss the signal.
    QSignalSpy fetched(&upcoming, &UpcomingEvents::fetched);
    timer.restart();
    upcoming.fetch(m_bulkDay);
    // Read before the wait, so it covers just the time the calling thread spent in fetch().
    const qint64 fetchUs = timer.nsecsElapsed() / 1000;
    // Longer than the source's own 10 seconds, so a query that runs out of time still reports back
    // before the wait ends.
    QVERIFY(fetched.wait(15000));
    qInfo("through UpcomingEvents: fetch() %lld us on the GUI thread, result after %lld ms", fetchUs,
        timer.elapsed());
    QCOMPARE(fetched.at(0).at(0).value<QList<CalendarEvent>>().size(), bulkCount + 1);
}

void EdsCalendarTest::serviceStopsAnswering_data()
{
    QTest::addColumn<QByteArray>("busName");
    QTest::newRow("source registry") << QByteArray("org.gnome.evolution.dataserver.Sources5");
    QTest::newRow("calendar factory") << QByteArray("org.gnome.evolution.dataserver.Calendar8");
}

void EdsCalendarTest::serviceStopsAnswering()
{
    QFETCH(QByteArray, busName);
    const pid_t pid = ownerOf(busName.constData());
    // The service must already be running from the earlier queries. This also keeps a 0 from
    // ownerOf() away from kill().
    QVERIFY2(pid > 0, busName.constData());

    EdsCalendarSource source(1500ms);
    {
        // The block ends the stop before the recovery below, and a failed check that returns early
        // still lets the service go on.
        StoppedProcess stopped(pid);
        QElapsedTimer timer;
        timer.start();
        const QList<CalendarEvent> events = nextDay(source);
        const qint64 elapsed = timer.elapsed();
        QVERIFY(events.isEmpty());
        // Half a second of slack over the source's 1500 ms limit.
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    }

    // Once the service answers again, so does the calendar.
    QElapsedTimer timer;
    timer.start();
    QList<CalendarEvent> events;
    // The same source object is asked again, so it has to recover from its own time-out. An empty
    // answer means another try for up to 30 seconds.
    while (events.isEmpty() && timer.elapsed() < 30000)
        events = nextDay(source);
    QCOMPARE(events.size(), m_nextDay.size());
}

class CalendarNoServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noSessionBus();

private:
    // An empty folder of the test's own, so the socket path named in it does not exist.
    QTemporaryDir m_dir;
};

void CalendarNoServiceTest::initTestCase()
{
    // Nothing in this process has used D-Bus yet; from now on there is no bus to find.
    QVERIFY(m_dir.isValid());
    // Pointing at a missing socket makes the connection fail. Merely unsetting the variable could
    // let GIO find a bus at its default place.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        "unix:path=" + QFile::encodeName(m_dir.filePath(QStringLiteral("no-bus"))));
}

void CalendarNoServiceTest::noSessionBus()
{
    const QDateTime now = QDateTime::currentDateTime();
    auto source = std::make_shared<EdsCalendarSource>(2s);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(source->eventsOverlapping(now, now.addDays(1)).isEmpty());
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));

    // The panel hears of no events, and of nothing else.
    UpcomingEvents upcoming(source);
    QSignalSpy fetched(&upcoming, &UpcomingEvents::fetched);
    upcoming.fetch(now);
    // The signal must come even when there is nothing to show; a failed query counts as an empty
    // list. The wait outlasts the source's 2 seconds.
    QVERIFY(fetched.wait(5000));
    QVERIFY(fetched.at(0).at(0).value<QList<CalendarEvent>>().isEmpty());
}

// The test class is local to this file, so main() reaches it through this function, after it has
// fixed the time zone and created the application object whose event loop the signal waits need.
int runEdsCalendarTests(int argc, char** argv)
{
    EdsCalendarTest test;
    return QTest::qExec(&test, argc, argv);
}

int runCalendarNoServiceTests(int argc, char** argv)
{
    CalendarNoServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendar_eds.moc"
