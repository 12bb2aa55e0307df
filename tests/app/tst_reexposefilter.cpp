// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window already drawn that is exposed again at the same size is redrawn on the
// next frame, not while the expose is handled; a first expose, one after the window
// was hidden, and one at a new size are still drawn at once.

#include "ReexposeFilter.h"

#include <QExposeEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class ReexposeFilterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exposes();
};

namespace {

// How many frames reach the screen while the window handles one expose event.
int framesDuringExpose(QQuickWindow& window)
{
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    QExposeEvent expose(QRegion(QRect(QPoint(), window.size())));
    QCoreApplication::sendEvent(&window, &expose);
    return int(swapped.count());
}

} // namespace

void ReexposeFilterTest::exposes()
{
    QQuickWindow window;
    window.setColor(Qt::darkGray);
    window.resize(320, 200);
    ReexposeFilter::install(&window);
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(swapped.count() >= 1);

    QCOMPARE(framesDuringExpose(window), 0);
    swapped.clear();
    QTRY_VERIFY_WITH_TIMEOUT(swapped.count() >= 1, 2000); // it still comes, on the next frame

    window.resize(360, 220);
    QTRY_COMPARE(window.size(), QSize(360, 220));
    QCOMPARE(framesDuringExpose(window), 1);
    QCOMPARE(framesDuringExpose(window), 0);

    window.hide();
    QTRY_VERIFY(!window.isExposed());
    swapped.clear();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(swapped.count() >= 1);
    QCOMPARE(framesDuringExpose(window), 0);
}

int runReexposeFilterTests(int argc, char** argv)
{
    ReexposeFilterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reexposefilter.moc"
