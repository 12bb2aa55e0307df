// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the focus panel opens: beside its anchor, inside the screen's free area,
// never over a panel bar or a dock, nor over the anchor.

#include "FocusPanelPlacement.h"

#include <QTest>

class PanelPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesBesideTheAnchor_data();
    void placesBesideTheAnchor();
};

namespace {
// A 1400 x 1000 screen; bars 30 high, docks 48 wide.
const QRect wholeScreen(0, 0, 1400, 1000);
const QRect aboveBottomBar(0, 0, 1400, 970);
const QRect belowTopBar(0, 30, 1400, 970);
const QRect rightOfDock(48, 0, 1352, 1000);
const QRect leftOfDock(0, 0, 1352, 1000);
const QSize panel(300, 431);
}

void PanelPlacementTest::placesBesideTheAnchor_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<int>("heightLimit");

    // A StatusNotifierItem tray does not say where its icon is: the pointer is the
    // anchor, inside the bar.
    QTest::newRow("pointer in a bottom bar")
        << QRect(15, 985, 1, 1) << panel << aboveBottomBar << QPoint(4, 966 - 431) << 962;
    QTest::newRow("pointer in a top bar")
        << QRect(700, 12, 1, 1) << panel << belowTopBar << QPoint(551, 34) << 962;
    // An icon lower in its bar than the gap: the panel still stops at the bar.
    QTest::newRow("icon in a bottom bar")
        << QRect(1377, 980, 22, 16) << panel << aboveBottomBar << QPoint(1096, 966 - 431) << 962;
    QTest::newRow("icon in a top bar")
        << QRect(1377, 2, 22, 26) << panel << belowTopBar << QPoint(1096, 34) << 962;
    QTest::newRow("icon in a left dock")
        << QRect(10, 500, 28, 28) << panel << rightOfDock << QPoint(52, 514 - 215) << 992;
    QTest::newRow("icon in a right dock")
        << QRect(1362, 500, 28, 28) << panel << leftOfDock << QPoint(1348 - 300, 514 - 215) << 992;
    // A dock icon near the screen's bottom: the panel stays on the screen.
    QTest::newRow("icon low in a left dock")
        << QRect(10, 960, 28, 28) << panel << rightOfDock << QPoint(52, 996 - 431) << 992;
    // A bar that reserves no room (trayer without a strut): the icon lies in the
    // free area, and the panel opens on the side with room.
    QTest::newRow("icon at the bottom, no strut")
        << QRect(1377, 973, 22, 26) << panel << wholeScreen << QPoint(1096, 973 - 6 - 431) << 963;
    QTest::newRow("icon at the top, no strut")
        << QRect(1377, 1, 22, 26) << panel << wholeScreen << QPoint(1096, 33) << 963;
    // The window's timer label.
    QTest::newRow("label below the top")
        << QRect(262, 134, 60, 28) << panel << aboveBottomBar << QPoint(142, 168) << 798;
    QTest::newRow("label near the bottom")
        << QRect(262, 800, 60, 28) << panel << aboveBottomBar << QPoint(142, 800 - 6 - 431) << 790;
    // A small screen (700 x 450 points): the panel is cut to the room below.
    QTest::newRow("label on a small screen")
        << QRect(124, 26, 60, 28) << QSize(300, 386) << QRect(0, 0, 700, 450) << QPoint(4, 60) << 386;
    // A panel taller than the free area above a bottom bar: cut, its top kept.
    QTest::newRow("tall panel over a bottom bar")
        << QRect(15, 985, 1, 1) << QSize(300, 962) << aboveBottomBar << QPoint(4, 4) << 962;
}

void PanelPlacementTest::placesBesideTheAnchor()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, panel);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QFETCH(int, heightLimit);

    QCOMPARE(FocusPanelPlacement::heightLimit(anchor, available), heightLimit);
    QVERIFY(panel.height() <= heightLimit);
    const QPoint placed = FocusPanelPlacement::topLeft(anchor, panel, available);
    QCOMPARE(placed, topLeft);
    const QRect rect(placed, panel);
    QVERIFY2(available.contains(rect), "the panel leaves the free area");
    QVERIFY2(!rect.intersects(anchor), "the panel covers its anchor");
}

int runPanelPlacementTests(int argc, char** argv)
{
    PanelPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panelplacement.moc"
