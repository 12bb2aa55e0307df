// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks panel's view of the calendar: the window of the next day, the order of the
// events, and fetches that run on threads of their own while the GUI goes on.

#include "UpcomingEvents.h"

#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

CalendarEvent makeEvent(const QString& id, const QDateTime& start)
{
    return {id, id, start};
}

QStringList identifiers(const QList<CalendarEvent>& events)
{
    QStringList ids;
    for (const CalendarEvent& event : events)
        ids.append(event.identifier);
    return ids;
}

// Answers a query with the events given for its window's start. A query for the held
// start waits until it is released, as a calendar service that hangs would.
class FakeSource : public CalendarSource {
public:
    QList<CalendarEvent> eventsOverlapping(const QDateTime& from, const QDateTime& to) override
    {
        std::unique_lock lock(m_mutex);
        m_windows.append({from, to});
        if (from == m_held)
            m_changed.wait(lock, [&] { return !m_holding; });
        ++m_returned;
        m_changed.notify_all();
        return m_replies.value(from);
    }

    void reply(const QDateTime& from, const QList<CalendarEvent>& events)
    {
        std::lock_guard lock(m_mutex);
        m_replies.insert(from, events);
    }
    void hold(const QDateTime& from)
    {
        std::lock_guard lock(m_mutex);
        m_held = from;
        m_holding = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_changed.notify_all();
    }
    bool waitReturned(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_returned >= count; });
    }
    QList<std::pair<QDateTime, QDateTime>> windows()
    {
        std::lock_guard lock(m_mutex);
        return m_windows;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QMap<QDateTime, QList<CalendarEvent>> m_replies;
    QList<std::pair<QDateTime, QDateTime>> m_windows;
    QDateTime m_held;
    bool m_holding = false;
    int m_returned = 0;
};

// Never answers at all.
class HangingSource : public CalendarSource {
public:
    QList<CalendarEvent> eventsOverlapping(const QDateTime&, const QDateTime&) override
    {
        std::unique_lock lock(m_mutex);
        m_never.wait(lock, [] { return false; });
        return {};
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_never;
};

} // namespace

// The whole app in small, run as a process of its own: quitting while a query hangs.
int quitWhileQueryHangs(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UpcomingEvents upcoming(std::make_shared<HangingSource>());
    upcoming.fetch(QDateTime::currentDateTime());
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

class UpcomingEventsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowEnd_data();
    void windowEnd();
    void sortIsStable();
    void fetchDelivers();
    void onlyNewestFetchCounts();
    void destroyWhileQueryHangs();
    void quitWhileQueryHangs();
};

void UpcomingEventsTest::windowEnd_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<qint64>("hours");

    const auto local
        = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    QTest::newRow("ordinary day") << local(2026, 6, 10, 9, 30) << local(2026, 6, 11, 9, 30) << qint64(24);
    QTest::newRow("clocks go forward")
        << local(2026, 3, 28, 12, 0) << local(2026, 3, 29, 12, 0) << qint64(23);
    QTest::newRow("clocks go back") << local(2026, 10, 24, 12, 0) << local(2026, 10, 25, 12, 0) << qint64(25);
    QTest::newRow("year end") << local(2026, 12, 31, 23, 30) << local(2027, 1, 1, 23, 30) << qint64(24);
    // An instant given in UTC still means the user's clock time tomorrow.
    QTest::newRow("given in UTC") << QDateTime(QDate(2026, 3, 28), QTime(11, 0), QTimeZone::utc())
                                  << local(2026, 3, 29, 12, 0) << qint64(23);
}

void UpcomingEventsTest::windowEnd()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, end);
    QFETCH(qint64, hours);

    const QDateTime computed = UpcomingEvents::windowEnd(now);
    QCOMPARE(computed, end);
    QCOMPARE(computed.toLocalTime().time(), now.toLocalTime().time());
    QCOMPARE(now.secsTo(computed), hours * 3600);

    // No time to compute from: the window is empty rather than unbounded.
    QVERIFY(!UpcomingEvents::windowEnd(QDateTime()).isValid());
}

void UpcomingEventsTest::sortIsStable()
{
    const QDateTime nine(QDate(2026, 6, 10), QTime(9, 0));
    const QList<CalendarEvent> events {
        makeEvent(QStringLiteral("ten"), nine.addSecs(3600)),
        makeEvent(QStringLiteral("nine-a"), nine),
        makeEvent(QStringLiteral("eight"), nine.addSecs(-3600)),
        makeEvent(QStringLiteral("nine-b"), nine),
        // The same instant written in UTC is equal, not later.
        makeEvent(QStringLiteral("nine-c"), nine.toUTC()),
        // 08:30 UTC is 10:30 in Berlin: later, though its digits are smaller.
        makeEvent(
            QStringLiteral("ten-thirty"), QDateTime(QDate(2026, 6, 10), QTime(8, 30), QTimeZone::utc())),
    };
    QCOMPARE(identifiers(UpcomingEvents::sortedByStart(events)),
        QStringList({"eight", "nine-a", "nine-b", "nine-c", "ten", "ten-thirty"}));
}

void UpcomingEventsTest::fetchDelivers()
{
    auto source = std::make_shared<FakeSource>();
    const QDateTime now(QDate(2026, 3, 28), QTime(12, 0));
    source->reply(now,
        {makeEvent(QStringLiteral("later"), now.addSecs(7200)),
            makeEvent(QStringLiteral("ongoing"), now.addSecs(-3600)),
            makeEvent(QStringLiteral("soon"), now.addSecs(60))});

    UpcomingEvents upcoming(source);
    QThread* deliveredOn = nullptr;
    connect(&upcoming, &UpcomingEvents::fetched, this, [&] { deliveredOn = QThread::currentThread(); });
    QSignalSpy fetched(&upcoming, &UpcomingEvents::fetched);
    upcoming.fetch(now);
    QVERIFY(fetched.wait());

    QCOMPARE(identifiers(fetched.at(0).at(0).value<QList<CalendarEvent>>()),
        QStringList({"ongoing", "soon", "later"}));
    QCOMPARE(deliveredOn, thread());
    QCOMPARE(source->windows(), (QList<std::pair<QDateTime, QDateTime>> {{now, now.addDays(1)}}));
}

void UpcomingEventsTest::onlyNewestFetchCounts()
{
    // The panel is shown, hidden and shown again while the first query still runs.
    auto source = std::make_shared<FakeSource>();
    const QDateTime first(QDate(2026, 6, 10), QTime(9, 0));
    const QDateTime second = first.addSecs(30);
    source->reply(first, {makeEvent(QStringLiteral("stale"), first)});
    source->reply(second, {makeEvent(QStringLiteral("fresh"), second)});
    source->hold(first);

    UpcomingEvents upcoming(source);
    QSignalSpy fetched(&upcoming, &UpcomingEvents::fetched);
    upcoming.fetch(first);
    upcoming.fetch(second);
    QVERIFY(fetched.wait());
    source->release();
    QVERIFY(source->waitReturned(2));
    QTest::qWait(50);

    QCOMPARE(fetched.count(), 1);
    QCOMPARE(identifiers(fetched.at(0).at(0).value<QList<CalendarEvent>>()), QStringList({"fresh"}));
}

void UpcomingEventsTest::destroyWhileQueryHangs()
{
    auto source = std::make_shared<FakeSource>();
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    source->reply(now, {makeEvent(QStringLiteral("late"), now)});
    source->hold(now);

    auto* upcoming = new UpcomingEvents(source);
    int delivered = 0;
    connect(upcoming, &UpcomingEvents::fetched, this, [&] { ++delivered; });

    // The query is held until release() below: a fetch or a destruction that waited
    // for it would never return, and the test would end at its time-out.
    upcoming->fetch(now);
    delete upcoming;

    // The answer comes after the panel is gone: it is dropped, and nothing touches the
    // destroyed object.
    source->release();
    QVERIFY(source->waitReturned(1));
    QTest::qWait(50);
    QCOMPARE(delivered, 0);
}

void UpcomingEventsTest::quitWhileQueryHangs()
{
    QProcess app;
    // The child leaves a query hanging on purpose. Under the sanitizers a leak check
    // at its exit has to stop that thread, which can fail on a loaded machine and
    // says nothing about the app, so the child runs without it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        asan.isEmpty() ? QStringLiteral("detect_leaks=0") : asan + QStringLiteral(":detect_leaks=0"));
    app.setProcessEnvironment(environment);
    // The child's query never returns: a quit that waited for it would never finish.
    app.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quit-while-query-hangs")});
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == 0, app.readAllStandardError().constData());
}

int runUpcomingEventsTests(int argc, char** argv)
{
    UpcomingEventsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendar_upcoming.moc"
