// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a scrolling view moves to show the item that took the keyboard focus: no
// further than it must, and never past either end of its content.

#include "FocusInView.h"

#include <QTest>

class FocusInViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contentYShowing_data();
    void contentYShowing();
};

void FocusInViewTest::contentYShowing_data()
{
    QTest::addColumn<qreal>("contentY");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("bottom");
    QTest::addColumn<qreal>("shown");

    // A view 300 high over content 1000 high.
    QTest::newRow("already in view: stays") << 100.0 << 150.0 << 250.0 << 100.0;
    QTest::newRow("above: its top at the view's top") << 400.0 << 150.0 << 250.0 << 150.0;
    QTest::newRow("below: its bottom at the view's bottom") << 0.0 << 500.0 << 560.0 << 260.0;
    QTest::newRow("taller than the view: its top") << 0.0 << 500.0 << 900.0 << 500.0;
    QTest::newRow("margin above the content's start: at the start") << 300.0 << -14.0 << 40.0 << 0.0;
    QTest::newRow("margin past the content's end: at the end") << 0.0 << 950.0 << 1014.0 << 700.0;
}

void FocusInViewTest::contentYShowing()
{
    QFETCH(qreal, contentY);
    QFETCH(qreal, top);
    QFETCH(qreal, bottom);
    QFETCH(qreal, shown);
    QCOMPARE(FocusInView::contentYShowing(contentY, 300, 1000, top, bottom), shown);
}

int runFocusInViewTests(int argc, char** argv)
{
    FocusInViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focusinview.moc"
