// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The focus/break timer: its states, the text it shows and what it announces.

#include "PomodoroTimer.h"
#include "TimerScript.h"

#include <QSignalSpy>
#include <QTest>

// Checks PomodoroTimer through its two phases, 1500 ticks of focus and 300 of break, by calling
// tick() directly. states_data() pairs scripts with the expected values, and states() replays each
// script on a new timer through run(). notifications() works on a single timer whose signal counts
// add up from step to step, so a step added there shifts the later numbers.
class PomodoroTimerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void states_data();
    void states();
    void notifications();

private:
    static bool run(PomodoroTimer& timer, const QString& script)
    {
        // "focus" and "break" run a whole phase from play to the switch.
        const auto fullPhase = [&timer](int ticks) {
            // A switch leaves the timer stopped, so each phase needs its own start.
            timer.start();
            for (int i = 0; i < ticks; ++i)
                timer.tick();
        };
        // A phase takes one tick more than its length: 1500 ticks bring focus to 0 and the 1501st
        // switches, and likewise 300 + 1 for a break. Both words assume a full phase of their own
        // kind at the start.
        return runTimerScript(script,
            {{QStringLiteral("start"), [&] { timer.start(); }},
                {QStringLiteral("pause"), [&] { timer.pause(); }},
                {QStringLiteral("reset"), [&] { timer.reset(); }},
                {QStringLiteral("tick"), [&] { timer.tick(); }},
                {QStringLiteral("focus"), [&] { fullPhase(1501); }},
                {QStringLiteral("break"), [&] { fullPhase(301); }}});
    }
};

void PomodoroTimerTest::states_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("focusPhase");
    QTest::addColumn<int>("sessions");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("progress");

    QTest::newRow("fresh") << "" << 1500 << false << true << 0 << "25:00" << 0.0;
    QTest::newRow("one tick") << "start tick" << 1499 << true << true << 0 << "24:59" << 1.0 / 1500;
    // 1500 - 1439 = 61 seconds; minutes are padded to two digits here, unlike in the flow timer.
    QTest::newRow("01:01") << "start tick*1439" << 61 << true << true << 0 << "01:01" << 1439.0 / 1500;
    QTest::newRow("1500 ticks: 00:00, still running")
        << "start tick*1500" << 0 << true << true << 0 << "00:00" << 1.0;
    // The switch loads the break's 300 seconds, counts the finished focus phase and brings
    // progress back to 0.
    QTest::newRow("1501st tick: break, stopped")
        << "start tick*1501" << 300 << false << false << 1 << "05:00" << 0.0;
    // Progress is now a share of the break's 300 seconds, not of 1500.
    QTest::newRow("04:59 in a break")
        << "focus start tick" << 299 << true << false << 1 << "04:59" << 1.0 / 300;
    QTest::newRow("break at 00:00") << "focus start tick*300" << 0 << true << false << 1 << "00:00" << 1.0;
    QTest::newRow("break runs out: focus, count kept")
        << "focus start tick*301" << 1500 << false << true << 1 << "25:00" << 0.0;
    // 1500 - 746 = 754 seconds, which is 12 * 60 + 34.
    QTest::newRow("pause at 12:34") << "start tick*746 pause" << 754 << false << true << 0 << "12:34"
                                    << 746.0 / 1500;
    QTest::newRow("start continues from 12:34")
        << "start tick*746 pause start tick" << 753 << true << true << 0 << "12:33" << 747.0 / 1500;
    // 300 - 180 leaves 120 seconds, or 02:00. Reset refills the current phase and stops; it does
    // not go back to focus.
    QTest::newRow("reset in a break at 02:00")
        << "focus start tick*180 reset" << 300 << false << false << 1 << "05:00" << 0.0;
    QTest::newRow("reset of a paused break")
        << "focus start tick*5 pause reset" << 300 << false << false << 1 << "05:00" << 0.0;
    QTest::newRow("reset in focus") << "start tick*100 reset" << 1500 << false << true << 0 << "25:00" << 0.0;
    // Two finished focus phases give a count of 2, which the reset leaves alone.
    QTest::newRow("reset keeps the count")
        << "focus break focus start tick*3 reset" << 300 << false << false << 2 << "05:00" << 0.0;
    QTest::newRow("pause while stopped") << "pause pause" << 1500 << false << true << 0 << "25:00" << 0.0;
    QTest::newRow("reset while stopped refills")
        << "start tick*10 pause reset" << 1500 << false << true << 0 << "25:00" << 0.0;
    QTest::newRow("start while running is ignored")
        << "start start tick" << 1499 << true << true << 0 << "24:59" << 1.0 / 1500;
    // Four focus phases with three breaks between them, ending at the start of the fourth break.
    QTest::newRow("fourth break is still five minutes")
        << "focus break focus break focus break focus" << 300 << false << false << 4 << "05:00" << 0.0;
    QTest::newRow("fourth break runs 301 ticks") << "focus break focus break focus break focus start tick*300"
                                                 << 0 << true << false << 4 << "00:00" << 1.0;
}

void PomodoroTimerTest::states()
{
    QFETCH(QString, script);
    QFETCH(int, remaining);
    QFETCH(bool, running);
    QFETCH(bool, focusPhase);
    QFETCH(int, sessions);
    QFETCH(QString, display);
    QFETCH(double, progress);

    PomodoroTimer timer;
    QVERIFY(run(timer, script));
    QCOMPARE(timer.timeRemaining(), remaining);
    QCOMPARE(timer.isRunning(), running);
    QCOMPARE(timer.isFocusPhase(), focusPhase);
    QCOMPARE(timer.sessionCount(), sessions);
    QCOMPARE(timer.displayTime(), display);
    // QCOMPARE allows doubles a small relative difference, so rounding in the fractions is
    // tolerated, but an expected 0.0 matches only zero.
    QCOMPARE(timer.progress(), progress);
}

void PomodoroTimerTest::notifications()
{
    PomodoroTimer timer;
    QSignalSpy running(&timer, &PomodoroTimer::isRunningChanged);
    QSignalSpy remaining(&timer, &PomodoroTimer::timeRemainingChanged);
    QSignalSpy progress(&timer, &PomodoroTimer::progressChanged);
    QSignalSpy phase(&timer, &PomodoroTimer::isFocusPhaseChanged);
    QSignalSpy sessions(&timer, &PomodoroTimer::sessionCountChanged);

    timer.start();
    timer.start();
    QCOMPARE(running.count(), 1);
    timer.tick();
    QCOMPARE(remaining.count(), 1);
    QCOMPARE(progress.count(), 1);
    timer.pause();
    timer.pause();
    // One change from the first start and one from the first pause; the repeated calls add none.
    QCOMPARE(running.count(), 2);

    // Refilling announces the change once; refilling a full phase announces nothing.
    timer.reset();
    timer.reset();
    // One tick and one refill.
    QCOMPARE(remaining.count(), 2);
    QCOMPARE(progress.count(), 2);
    QCOMPARE(running.count(), 2);

    // Whoever hears of the switch finds the new phase complete.
    int remainingSeenAtSwitch = -1;
    // Both variables start with values the checks below reject, so a handler that never runs fails
    // the test.
    bool runningSeenAtSwitch = true;
    connect(&timer, &PomodoroTimer::isFocusPhaseChanged, this, [&] {
        remainingSeenAtSwitch = timer.timeRemaining();
        runningSeenAtSwitch = timer.isRunning();
    });
    timer.start();
    for (int i = 0; i < 1500; ++i)
        timer.tick();
    // The 2 changes so far plus 1500 ticks; the time is now 0 and the phase has not switched yet.
    QCOMPARE(remaining.count(), 1502);
    QCOMPARE(progress.count(), 1502);
    timer.tick();
    // Start, pause, start again, and the stop that comes with the switch.
    QCOMPARE(running.count(), 4);
    QCOMPARE(phase.count(), 1);
    QCOMPARE(sessions.count(), 1);
    // Going from 0 to the break's 300 seconds is announced as a single change.
    QCOMPARE(remaining.count(), 1503);
    QCOMPARE(progress.count(), 1503);
    QCOMPARE(remainingSeenAtSwitch, 300);
    QVERIFY(!runningSeenAtSwitch);

    // A break that runs out switches the phase but not the count.
    timer.start();
    // 300 ticks empty the break and the 301st switches back to focus.
    for (int i = 0; i < 301; ++i)
        timer.tick();
    QCOMPARE(phase.count(), 2);
    QCOMPARE(sessions.count(), 1);
}

// Gives main() a plain function to call, so the test class can stay private to its own source
// file.
int runPomodoroTimerTests(int argc, char** argv)
{
    PomodoroTimerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pomodorotimer.moc"
