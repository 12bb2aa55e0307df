// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The flame's motion: it swings after it is shown or its window becomes active, comes
// to rest a few seconds later or as soon as its window is inactive, and then takes no
// more steps; shown again it starts from its first phase.

#include "FlameMotion.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Stepper {
    FlameMotion motion;
    qint64 now = 1000;

    Stepper()
    {
        motion.setClock([this] { return now; });
    }
    // Steps as the timer would while it runs, for ms or until the motion rests;
    // returns the largest phases seen.
    double run(int ms)
    {
        double largest = 0;
        for (int t = 0; t < ms && motion.moving(); t += FlameMotion::stepMs) {
            now += FlameMotion::stepMs;
            motion.step();
            largest = std::max({largest, motion.flickerA(), motion.flickerB(), motion.glowBreathing()});
        }
        return largest;
    }
    [[nodiscard]] bool atRest() const
    {
        return !motion.moving() && motion.flickerA() == 0 && motion.flickerB() == 0
            && motion.glowBreathing() == 0;
    }
};

}

class FlameMotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Shown in an active window it moves, within its swings, for its time; then it
    // comes to rest and stops stepping, so nothing asks for frames.
    void movesThenRests_data()
    {
        QTest::addColumn<int>("moveMs");
        QTest::newRow("default") << FlameMotion::defaultMoveMs;
        QTest::newRow("short") << 300;
    }
    void movesThenRests()
    {
        QFETCH(int, moveMs);
        Stepper s;
        s.motion.setMoveMs(moveMs);
        s.motion.setActive(true);
        s.motion.setShown(true);
        QVERIFY(s.motion.moving());
        QCOMPARE(s.motion.flickerA(), 0.0);
        const double largest = s.run(moveMs - FlameMotion::stepMs);
        QVERIFY(s.motion.moving());
        QVERIFY(largest > 0.1);
        QVERIFY(largest <= 1);
        s.run(FlameMotion::restMs + 2 * FlameMotion::stepMs);
        QVERIFY(s.atRest());

        // It stays so: no timer runs and a stray step changes nothing.
        QSignalSpy phases(&s.motion, &FlameMotion::phasesChanged);
        s.now += 10'000;
        s.motion.step();
        QCOMPARE(phases.count(), 0);
        QVERIFY(!s.motion.moving());
    }

    // Its window going inactive brings it to rest within the rest time, easing its
    // swings down rather than jumping; active again, it moves again.
    void restsWhileInactive()
    {
        Stepper s;
        s.motion.setActive(true);
        s.motion.setShown(true);
        s.run(1000);
        s.motion.setActive(false);
        double before = s.motion.glowBreathing();
        QVERIFY(before > 0.2);
        for (int i = 0; i < FlameMotion::restMs / FlameMotion::stepMs && s.motion.moving(); ++i) {
            s.now += FlameMotion::stepMs;
            s.motion.step();
            // The glow swings slowly: it only shrinks towards rest meanwhile.
            QVERIFY(s.motion.glowBreathing() <= before + 0.1);
            QVERIFY(std::abs(s.motion.glowBreathing() - before) < 0.35);
            before = s.motion.glowBreathing();
        }
        QVERIFY(s.atRest());

        s.motion.setActive(true);
        QVERIFY(s.motion.moving());
        QVERIFY(s.run(1000) > 0.1);
    }

    // Shown in an inactive window it stays still.
    void stillInAnInactiveWindow()
    {
        Stepper s;
        s.motion.setShown(true);
        QVERIFY(s.atRest());
    }

    // Hidden it is at its first phase at once, and starts from there when shown again.
    void restartsWhenShownAgain()
    {
        Stepper s;
        s.motion.setActive(true);
        s.motion.setShown(true);
        s.run(700);
        QVERIFY(s.motion.flickerA() > 0.1);
        s.motion.setShown(false);
        QVERIFY(s.atRest());
        s.now += 500;
        s.motion.setShown(true);
        QCOMPARE(s.motion.flickerA(), 0.0);
        QVERIFY(s.motion.moving());
    }
};

int runFlameMotionTests(int argc, char** argv)
{
    FlameMotionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flamemotion.moc"
