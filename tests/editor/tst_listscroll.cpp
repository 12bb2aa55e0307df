// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockListScroll.h"

#include <QTest>

// The column of blocks' scrolling rules: a caret kept in view clear of the
// title-bar area and the bottom edge, scroll positions within the content, the
// pieces of a long text drawn near the view, the caret's column over vertical
// moves, and a view resting at its beginning.
class ListScrollTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void revealing_data()
    {
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("bottom");
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<qreal>("scrolledTo");

        // A view of 400 at 1000 shows 1056 to 1376 clear of both.
        QTest::newRow("in view") << 1100.0 << 1120.0 << 1000.0 << 1000.0;
        QTest::newRow("just clear of the top") << 1056.0 << 1076.0 << 1000.0 << 1000.0;
        QTest::newRow("just clear of the bottom") << 1356.0 << 1376.0 << 1000.0 << 1000.0;
        QTest::newRow("under the title bar") << 1040.0 << 1060.0 << 1000.0 << 984.0;
        QTest::newRow("above the view") << 500.0 << 520.0 << 1000.0 << 444.0;
        QTest::newRow("past the bottom edge") << 1370.0 << 1390.0 << 1000.0 << 1014.0;
        QTest::newRow("below the view") << 3000.0 << 3020.0 << 1000.0 << 2644.0;
        // Taller than the view: its bottom is shown.
        QTest::newRow("taller than the view") << 900.0 << 1900.0 << 1000.0 << 1524.0;
    }
    void revealing()
    {
        QFETCH(qreal, top);
        QFETCH(qreal, bottom);
        QFETCH(qreal, contentY);
        QFETCH(qreal, scrolledTo);

        QCOMPARE(BlockListScroll::revealing(top, bottom, contentY, 400), scrolledTo);
    }

    void clamped_data()
    {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<qreal>("contentHeight");
        QTest::addColumn<qreal>("clamped");

        // The content begins at -56 (the header), the view is 400 high.
        QTest::newRow("within") << 300.0 << 2000.0 << 300.0;
        QTest::newRow("before the beginning") << -200.0 << 2000.0 << -56.0;
        QTest::newRow("past the end") << 3000.0 << 2000.0 << 1544.0;
        QTest::newRow("content shorter than the view") << 100.0 << 300.0 << -56.0;
    }
    void clamped()
    {
        QFETCH(qreal, y);
        QFETCH(qreal, contentHeight);
        QFETCH(qreal, clamped);

        QCOMPARE(BlockListScroll::clamped(y, -56, contentHeight, 400), clamped);
    }

    void nearView_data()
    {
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("near");

        // A view of 400: pieces reaching into -400 to 800 are drawn.
        QTest::newRow("in view") << 100.0 << 300.0 << true;
        QTest::newRow("a view above, reaching into it") << -700.0 << 301.0 << true;
        QTest::newRow("ending a view above") << -700.0 << 300.0 << false;
        QTest::newRow("just within a view below") << 799.0 << 300.0 << true;
        QTest::newRow("two views below") << 800.0 << 300.0 << false;
        QTest::newRow("taller than the view around it") << -2000.0 << 5000.0 << true;
    }
    void nearView()
    {
        QFETCH(qreal, top);
        QFETCH(qreal, height);
        QFETCH(bool, near);

        QCOMPARE(BlockListScroll::isNearView(top, height, 400), near);
    }

    // Up and Down through blocks keep the column the first move started from,
    // even as placing the caret moves it; any other move of the caret ends that.
    void verticalMovesKeepTheColumn()
    {
        BlockListScroll scroll;
        QCOMPARE(scroll.verticalMoveStarts(120), 120.0);
        scroll.caretMoved(); // the caret placed in the next block
        scroll.verticalMoveEnds();
        QCOMPARE(scroll.verticalMoveStarts(40), 120.0); // a shorter line in between
        scroll.verticalMoveEnds();

        scroll.caretMoved(); // Left, a click, typing
        QCOMPARE(scroll.verticalMoveStarts(40), 40.0);
    }

    void insertOnTop_data()
    {
        QTest::addColumn<bool>("atBeginning");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("keepsBeginning");

        QTest::newRow("on top of a view at its beginning") << true << 0 << true;
        QTest::newRow("on top of a scrolled view") << false << 0 << false;
        QTest::newRow("further down") << true << 3 << false;
    }
    void insertOnTop()
    {
        QFETCH(bool, atBeginning);
        QFETCH(int, first);
        QFETCH(bool, keepsBeginning);

        BlockListScroll scroll;
        scroll.rowsAboutToBeInserted(atBeginning);
        QCOMPARE(scroll.keepsBeginning(first), keepsBeginning);
    }
};

int runListScrollTests(int argc, char** argv)
{
    ListScrollTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listscroll.moc"
