// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spring helper: the motion it follows and the easing curve handed to Qt Quick.

#include "SpringCurve.h"
#include "TovraAnimation.h"

#include <QTest>

#include <cmath>

class SpringCurveTest : public QObject {
    Q_OBJECT

private:
    static double peak(const QEasingCurve& curve)
    {
        double highest = 0;
        for (int i = 0; i <= 1000; ++i)
            highest = std::max(highest, curve.valueForProgress(i / 1000.0));
        return highest;
    }

private Q_SLOTS:
    void shape_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::addColumn<bool>("overshoots");
        QTest::newRow("micro") << 0.15 << 0.90 << true;
        QTest::newRow("smooth") << 0.35 << 0.82 << true;
        QTest::newRow("bouncy") << 0.40 << 0.70 << true;
        QTest::newRow("settle") << 0.50 << 0.85 << true;
        QTest::newRow("chip hover, critically damped") << 0.32 << 1.0 << false;
        QTest::newRow("chip press") << 0.18 << 0.55 << true;
        QTest::newRow("overdamped") << 0.30 << 1.6 << false;
    }

    // Overshoot exactly when damped below 1, in the exact motion and in the curve Qt runs.
    void shape()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        QFETCH(bool, overshoots);
        const SpringCurve spring(response, damping);
        const QEasingCurve curve = spring.easingCurve();

        double exactPeak = 0;
        for (double t = 0; t <= spring.settleSeconds(); t += 0.0005)
            exactPeak = std::max(exactPeak, spring.position(t));
        if (overshoots) {
            QVERIFY2(exactPeak > 1.001, qPrintable(QString::number(exactPeak)));
            QVERIFY(peak(curve) > 1.001);
        } else {
            QVERIFY(exactPeak <= 1.0 + 1e-12);
            QVERIFY(peak(curve) <= 1.0 + 1e-9);
            // Never turning back either: the critically damped curve only rises.
            double last = 0;
            for (int i = 0; i <= 1000; ++i) {
                const double value = curve.valueForProgress(i / 1000.0);
                QVERIFY2(value >= last - 1e-9, qPrintable(QStringLiteral("falls at %1").arg(i / 1000.0)));
                last = value;
            }
        }

        // The curve Qt runs is the spring's motion, from 0 to exactly 1.
        QCOMPARE(curve.valueForProgress(0), 0.0);
        QCOMPARE(curve.valueForProgress(1), 1.0);
        for (int i = 0; i <= 200; ++i) {
            const double progress = i / 200.0;
            const double error = std::abs(
                curve.valueForProgress(progress) - spring.position(progress * spring.settleSeconds()));
            QVERIFY2(error < 0.005, qPrintable(QStringLiteral("off by %1 at %2").arg(error).arg(progress)));
        }
    }

    void settles_data() { shape_data(); }

    // At rest by the end of the duration and for good: no late swing is cut off.
    void settles()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        const SpringCurve spring(response, damping);
        QVERIFY(spring.settleSeconds() > 0);
        QVERIFY(spring.settleSeconds() < 8 * response);
        const double omega = 2 * M_PI / response;
        for (double t = spring.settleSeconds(); t < 4 * spring.settleSeconds(); t += 0.001) {
            QVERIFY2(
                std::abs(1 - spring.position(t)) < SpringCurve::restEpsilon, qPrintable(QString::number(t)));
            QVERIFY(std::abs(spring.velocity(t)) / omega < SpringCurve::restEpsilon);
        }
        QCOMPARE(spring.durationMs(), int(std::ceil(spring.settleSeconds() * 1000)));
    }

    // The motion is the one the parameters define: a critically damped spring of
    // response r is at 1 - e^-2π (1 + 2π) after r seconds; a lower damping is faster at first.
    void followsTheDefinedSpring()
    {
        const SpringCurve critical(0.4, 1.0);
        const double w = 2 * M_PI / 0.4;
        QVERIFY(std::abs(critical.position(0.4) - (1 - std::exp(-w * 0.4) * (1 + w * 0.4))) < 1e-12);
        QVERIFY(std::abs(critical.velocity(0.1) - w * w * 0.1 * std::exp(-w * 0.1)) < 1e-9);
        const SpringCurve loose(0.4, 0.5);
        QVERIFY(loose.position(0.05) > critical.position(0.05));
        // The numerical slope matches the stated velocity.
        const double h = 1e-6;
        QVERIFY(std::abs((loose.position(0.2 + h) - loose.position(0.2 - h)) / (2 * h) - loose.velocity(0.2))
            < 1e-3);
    }

    // What QML binds: the named springs and a Bezier list Qt 6.4 copies safely
    // (it corrupts memory copying more than ten segments).
    void qmlFacing()
    {
        TovraAnimation animation;
        QCOMPARE(animation.smooth().value(QStringLiteral("response")).toDouble(), 0.35);
        QCOMPARE(animation.smooth().value(QStringLiteral("damping")).toDouble(), 0.82);
        QCOMPARE(animation.micro().value(QStringLiteral("damping")).toDouble(), 0.90);
        QCOMPARE(animation.bouncy().value(QStringLiteral("response")).toDouble(), 0.40);
        QCOMPARE(animation.settle().value(QStringLiteral("response")).toDouble(), 0.50);
        const QList<qreal> points = TovraAnimation::bezierCurve(0.35, 0.82);
        QCOMPARE(points.size() % 6, 0);
        QVERIFY(points.size() / 6 <= 10);
        QCOMPARE(points.at(points.size() - 2), 1.0);
        QCOMPARE(points.last(), 1.0);
        QCOMPARE(TovraAnimation::durationMs(0.35, 0.82), SpringCurve(0.35, 0.82).durationMs());
    }

    // A stepped swing is where the eased back-and-forth animation would be.
    void swing_data()
    {
        QTest::addColumn<double>("elapsedMs");
        QTest::addColumn<double>("phase");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("half way out") << 500.0 << 0.5;
        QTest::newRow("out") << 1000.0 << 1.0;
        QTest::newRow("half way back") << 1500.0 << 0.5;
        QTest::newRow("back") << 2000.0 << 0.0;
        QTest::newRow("next cycle") << 2500.0 << 0.5;
        QTest::newRow("slow start") << 100.0 << 0.0198;
        QTest::newRow("slow turn") << 1100.0 << 0.9802;
    }
    void swing()
    {
        QFETCH(double, elapsedMs);
        QFETCH(double, phase);
        QVERIFY2(std::abs(TovraAnimation::swing(elapsedMs, 1000) - phase) < 1e-3,
            qPrintable(QString::number(TovraAnimation::swing(elapsedMs, 1000))));
    }
};

int runSpringCurveTests(int argc, char** argv)
{
    SpringCurveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_springcurve.moc"
