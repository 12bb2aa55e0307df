// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the focus panel opens: beside its anchor, inside the screen's free area,
// never over a panel bar or a dock, nor over the anchor; inside the main window,
// under the label; and which of the two hosts shows it.

#include "FocusPanelHost.h"
#include "FocusPanelPlacement.h"

#include <QTest>

class PanelPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesBesideTheAnchor_data();
    void placesBesideTheAnchor();
    void placesInsideTheWindow_data();
    void placesInsideTheWindow();
    void picksTheHost_data();
    void picksTheHost();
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

void PanelPlacementTest::placesInsideTheWindow_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("placed");

    // The label in the top-left cluster of a window of the default size.
    const QRect label(124, 12, 60, 28);
    QTest::newRow("default window") << label << panel << QSize(1100, 750) << QRect(124, 46, 300, 431);
    // A short window (cut to a small screen): the panel is cut to the room below
    // the label and scrolls.
    QTest::newRow("short window") << label << panel << QSize(800, 400) << QRect(124, 46, 300, 350);
    // A narrow one: the panel moves left to stay inside, then is narrowed.
    QTest::newRow("narrow window") << label << panel << QSize(380, 750) << QRect(76, 46, 300, 431);
    QTest::newRow("narrower than the panel") << label << panel << QSize(200, 750) << QRect(4, 46, 192, 431);
    // No room at all (a window not laid out yet): still a size Qt accepts.
    QTest::newRow("no room") << label << panel << QSize(0, 0) << QRect(4, 46, 1, 1);
}

void PanelPlacementTest::placesInsideTheWindow()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, panel);
    QFETCH(QSize, window);
    QFETCH(QRect, placed);

    const QRect rect = FocusPanelPlacement::insideWindow(anchor, panel, window);
    QCOMPARE(rect, placed);
    QVERIFY2(!rect.intersects(anchor), "the panel covers the label");
    if (window.width() >= 2 * FocusPanelPlacement::screenMargin + panel.width())
        QCOMPARE(rect.x(),
            std::min(anchor.x(), window.width() - FocusPanelPlacement::screenMargin - panel.width()));
}

void PanelPlacementTest::picksTheHost_data()
{
    using namespace FocusPanelHost;
    QTest::addColumn<Origin>("origin");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<Host>("host");

    QTest::newRow("label, X11") << Origin::WindowLabel << "xcb" << Host::OwnWindow;
    QTest::newRow("label, Wayland") << Origin::WindowLabel << "wayland" << Host::InsideMainWindow;
    QTest::newRow("label, Wayland EGL") << Origin::WindowLabel << "wayland-egl" << Host::InsideMainWindow;
    QTest::newRow("label, offscreen") << Origin::WindowLabel << "offscreen" << Host::OwnWindow;
    // The tray's host decides where the tray's panel goes, on every platform.
    QTest::newRow("tray, X11") << Origin::Tray << "xcb" << Host::OwnWindow;
    QTest::newRow("tray, Wayland") << Origin::Tray << "wayland" << Host::OwnWindow;
}

void PanelPlacementTest::picksTheHost()
{
    QFETCH(FocusPanelHost::Origin, origin);
    QFETCH(QString, platform);
    QFETCH(FocusPanelHost::Host, host);
    QCOMPARE(FocusPanelHost::hostFor(origin, platform), host);
}

int runPanelPlacementTests(int argc, char** argv)
{
    PanelPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panelplacement.moc"
