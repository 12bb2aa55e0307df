// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The flow timer: one five-minute run from the flow button, shared by every editor.

#include "FlowTimer.h"
#include "TimerScript.h"

#include <QSignalSpy>
#include <QTest>

// Drives FlowTimer by calling tick() directly, so a whole run is checked without waiting for a
// clock. states_data() supplies scripts with the expected values, and states() replays each one on
// a new timer through run() before comparing the getters. notifications() instead keeps one timer
// through a long sequence and counts its signals.
class FlowTimerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void states_data();
    void states();
    void notifications();

private:
    // Returns false when the script holds a word missing from this map, so a typo fails the row
    // instead of passing as a timer result.
    static bool run(FlowTimer& timer, const QString& script)
    {
        return runTimerScript(script,
            {{QStringLiteral("start"), [&] { timer.start(); }},
                {QStringLiteral("stop"), [&] { timer.stop(); }},
                {QStringLiteral("tick"), [&] { timer.tick(); }}});
    }
};

void FlowTimerTest::states_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("display");

    QTest::newRow("fresh") << "" << 300 << false << false << "5:00";
    QTest::newRow("one tick") << "start tick" << 299 << true << true << "4:59";
    // 300 - 241 = 59; the minutes are shown without a leading zero.
    QTest::newRow("0:59") << "start tick*241" << 59 << true << true << "0:59";
    QTest::newRow("300 ticks: 0:00, still running") << "start tick*300" << 0 << true << true << "0:00";
    QTest::newRow("301st tick stops at 0:00") << "start tick*301" << 0 << false << true << "0:00";
    // Start refills here because the time left is 0; the stopped rows below still have 290 left
    // and keep it.
    QTest::newRow("start after a finished run refills")
        << "start tick*301 start" << 300 << true << true << "5:00";
    QTest::newRow("and runs again") << "start tick*301 start tick*2" << 298 << true << true << "4:58";
    QTest::newRow("start while running changes nothing")
        << "start tick*10 start" << 290 << true << true << "4:50";
    QTest::newRow("stop keeps the remaining time") << "start tick*10 stop" << 290 << false << true << "4:50";
    QTest::newRow("start after a stop does not refill")
        << "start tick*10 stop start" << 290 << true << true << "4:50";
}

void FlowTimerTest::states()
{
    QFETCH(QString, script);
    QFETCH(int, remaining);
    QFETCH(bool, running);
    QFETCH(bool, active);
    QFETCH(QString, display);

    FlowTimer timer;
    QVERIFY(run(timer, script));
    QCOMPARE(timer.remaining(), remaining);
    QCOMPARE(timer.isRunning(), running);
    QCOMPARE(timer.isActive(), active);
    QCOMPARE(timer.displayTime(), display);
    QCOMPARE(timer.totalSeconds(), 300);
}

void FlowTimerTest::notifications()
{
    FlowTimer timer;
    // The spies count from here on, so they must exist before the first start.
    QSignalSpy running(&timer, &FlowTimer::isRunningChanged);
    QSignalSpy remaining(&timer, &FlowTimer::remainingChanged);
    QSignalSpy active(&timer, &FlowTimer::isActiveChanged);

    timer.start();
    timer.start();
    QCOMPARE(running.count(), 1);
    QCOMPARE(active.count(), 1);
    QVERIFY(timer.isActive());

    for (int i = 0; i < 300; ++i)
        timer.tick();
    QCOMPARE(remaining.count(), 300);
    // The stopping tick changes no time; the button stays active at 0:00.
    timer.tick();
    QCOMPARE(remaining.count(), 300);
    // One change from the first start, one from the stopping tick; the stop that follows finds the
    // timer stopped and adds none.
    QCOMPARE(running.count(), 2);
    timer.stop();
    QCOMPARE(running.count(), 2);

    // The refill is one change of time; the timer never looks inactive on the way.
    connect(&timer, &FlowTimer::remainingChanged, this, [&] { QVERIFY(timer.isActive()); });
    // A QVERIFY that fails inside the lambda leaves just the lambda, but Qt Test still marks the
    // test as failed.
    timer.start();
    // 300 ticks plus the refill from 0 to 300.
    QCOMPARE(remaining.count(), 301);
    QCOMPARE(running.count(), 3);
    QCOMPARE(active.count(), 1);
}

// Returns qExec's result, which is 0 when the tests pass and which main() adds to its failure
// total.
int runFlowTimerTests(int argc, char** argv)
{
    FlowTimerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flowtimer.moc"
