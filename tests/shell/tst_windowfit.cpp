// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's first geometry: the default size centred on a roomy screen,
// cut (with its minimum) to a screen too small for it.

#include "WindowFit.h"

#include <QTest>

class WindowFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fit_data();
    void fit();
};

void WindowFitTest::fit_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("minimum");

    // The spare room is halved on each side: (1920 - 1100) / 2 = 410 and (1050 - 750) / 2 = 150.
    QTest::newRow("roomy screen: default size, centred")
        << QRect(0, 0, 1920, 1050) << QRect(410, 150, 1100, 750) << QSize(800, 500);
    // The left edge of the free area is added after halving: 64 + (1856 - 1100) / 2 = 442.
    QTest::newRow("a panel on the left shifts the centre")
        << QRect(64, 0, 1856, 1080) << QRect(64 + 378, 165, 1100, 750) << QSize(800, 500);
    // Both sides are too short, 1024 for 1100 and 741 for 750, so the window fills the area and
    // keeps its top at 27. The minimum still fits and stays.
    QTest::newRow("smaller than the default, larger than the minimum")
        << QRect(0, 27, 1024, 741) << QRect(0, 27, 1024, 741) << QSize(800, 500);
    // Here the minimum is cut too, or it would force the window past the screen's edges.
    QTest::newRow("1400 x 900 at scale 2: smaller than the minimum")
        << QRect(0, 0, 700, 450) << QRect(0, 0, 700, 450) << QSize(700, 450);
}

void WindowFitTest::fit()
{
    QFETCH(QRect, available);
    QFETCH(QRect, geometry);
    QFETCH(QSize, minimum);
    const WindowFit::Fit fit = WindowFit::fit(QSize(1100, 750), QSize(800, 500), available);
    QCOMPARE(fit.geometry, geometry);
    QCOMPARE(fit.minimumSize, minimum);
    QVERIFY(available.contains(fit.geometry));
}

int runWindowFitTests(int argc, char** argv)
{
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
