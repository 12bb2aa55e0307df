// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tray's flame: its opacity while the focus timer rests and breathes, the
// icon levels it is drawn at, and where the focus panel opens beside it.

#include "FlameIconCache.h"
#include "FocusPanelPlacement.h"
#include "TrayFlameOpacity.h"

#include <QTest>

class TrayFlameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opacity_data();
    void opacity();
    void breathEasesInAndOut();
    void iconLevels_data();
    void iconLevels();
    void placement_data();
    void placement();
    void tallPanelOnAShortScreen_data();
    void tallPanelOnAShortScreen();
};

void TrayFlameTest::opacity_data()
{
    QTest::addColumn<bool>("isRunning");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("expected");

    QTest::newRow("stopped at launch") << false << 0.0 << 0.8;
    QTest::newRow("stopped, whatever the phase") << false << 0.5 << 0.8;
    QTest::newRow("just started: dim") << true << 0.0 << 0.5;
    QTest::newRow("half way up") << true << 0.5 << 0.75;
    QTest::newRow("top of the breath") << true << 1.0 << 1.0;
    QTest::newRow("half way down") << true << 1.5 << 0.75;
    QTest::newRow("one breath done") << true << 2.0 << 0.5;
    QTest::newRow("third second: bright again") << true << 3.0 << 1.0;
    QTest::newRow("an hour later, same rhythm") << true << 3600.5 << 0.75;
    QTest::newRow("a clock that went back") << true << -1.0 << 0.5;
}

void TrayFlameTest::opacity()
{
    QFETCH(bool, isRunning);
    QFETCH(double, seconds);
    QFETCH(double, expected);
    QVERIFY2(qAbs(TrayFlameOpacity::opacity(isRunning, seconds) - expected) < 1e-6,
        qPrintable(QString::number(TrayFlameOpacity::opacity(isRunning, seconds))));
}

void TrayFlameTest::breathEasesInAndOut()
{
    // Slow at both ends, quick in the middle, and never outside 0.5..1.0.
    const double early = TrayFlameOpacity::opacity(true, 0.1) - 0.5;
    const double middle = TrayFlameOpacity::opacity(true, 0.55) - TrayFlameOpacity::opacity(true, 0.45);
    QVERIFY(early > 0);
    QVERIFY(early < 0.5 * 0.1 * 0.5);
    QVERIFY(middle > 0.5 * 0.1);
    double previous = 0.5;
    for (int step = 1; step <= 100; ++step) {
        const double value = TrayFlameOpacity::opacity(true, step / 100.0);
        QVERIFY(value >= previous - 1e-9);
        QVERIFY(value <= 1.0 + 1e-9);
        previous = value;
    }
}

void TrayFlameTest::iconLevels_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("drawnAt");

    QTest::newRow("dim") << 0.5 << 0 << 0.5;
    QTest::newRow("resting is a level of its own") << 0.8 << 6 << 0.8;
    QTest::newRow("bright") << 1.0 << 10 << 1.0;
    QTest::newRow("rounded to the nearest") << 0.76 << 5 << 0.75;
    QTest::newRow("below the range") << 0.2 << 0 << 0.5;
}

void TrayFlameTest::iconLevels()
{
    QFETCH(double, opacity);
    QFETCH(int, level);
    QFETCH(double, drawnAt);
    QCOMPARE(FlameIconCache::levelFor(opacity), level);
    QVERIFY(qAbs(TrayFlameOpacity::opacityOfLevel(level, FlameIconCache::levels) - drawnAt) < 1e-9);
}

void TrayFlameTest::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QPoint>("expected");

    // A 1400 x 1000 screen with a 30-pixel panel at the top; the panel is 300 x 500.
    QTest::newRow("tray at the top right: below, kept inside")
        << QRect(1370, 4, 22, 22) << QPoint(1400 - 4 - 300, 30 + 4);
    QTest::newRow("label in a window: centred below it")
        << QRect(400, 100, 60, 28) << QPoint(400 + 30 - 150, 100 + 28 + FocusPanelPlacement::gap);
    QTest::newRow("tray at the bottom left: above, kept inside")
        << QRect(2, 976, 22, 22) << QPoint(4, 976 - FocusPanelPlacement::gap - 500);
    QTest::newRow("label low in a window: above, where there is more room")
        << QRect(400, 700, 60, 28) << QPoint(400 + 30 - 150, 700 - FocusPanelPlacement::gap - 500);
}

// A screen too short for the panel (a scaled 1400 x 900 screen is 700 x 450
// points): the panel is cut to the larger room beside its anchor and, placed at
// that height, stays inside the screen without covering the anchor.
void TrayFlameTest::tallPanelOnAShortScreen_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("limit");

    // Opens below the top bar's free edge (28 + 4), not just below the icon.
    QTest::newRow("tray at the top") << QRect(670, 2, 22, 22) << 450 - 4 - (28 + 4);
    QTest::newRow("tray at the bottom") << QRect(10, 426, 22, 22) << 426 - FocusPanelPlacement::gap - 28 - 4;
    QTest::newRow("label in a window") << QRect(120, 40, 60, 28) << 450 - 4 - (68 + FocusPanelPlacement::gap);
}

void TrayFlameTest::tallPanelOnAShortScreen()
{
    QFETCH(QRect, anchor);
    QFETCH(int, limit);
    const QRect available(0, 28, 700, 422);
    QCOMPARE(FocusPanelPlacement::heightLimit(anchor, available), limit);
    const QSize panel(300, std::min(536, limit));
    const QRect placed(FocusPanelPlacement::topLeft(anchor, panel, available), panel);
    QVERIFY2(
        available.contains(placed), qPrintable(QStringLiteral("%1,%2").arg(placed.y()).arg(placed.bottom())));
    QVERIFY(!placed.intersects(anchor));
}

void TrayFlameTest::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(QPoint, expected);
    const QRect available(0, 30, 1400, 970);
    QCOMPARE(FocusPanelPlacement::topLeft(anchor, QSize(300, 500), available), expected);
}

int runTrayFlameTests(int argc, char** argv)
{
    TrayFlameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trayflame.moc"
