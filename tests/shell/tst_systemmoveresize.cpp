// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drag the window manager took over ends in one release to the item that held the
// press, sent after the press handler returns, so that the next press reaches it.

#include "SystemMoveResize.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr auto scene = R"(
import QtQuick
MouseArea {
    property int presses: 0
    property int releases: 0
    anchors.fill: parent
    onPressed: ++presses
    onReleased: ++releases
}
)";

// Asks for the release from inside the press, before Qt Quick gives the area the
// mouse, as a grip that starts a resize does.
struct ReleaseFromThePress : QObject {
    QQuickItem* item = nullptr;
    QPoint at;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            SystemMoveResize::releaseLater(item, at);
        return false;
    }
};

} // namespace

class SystemMoveResizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHolderGetsOneReleaseAndTheNextPress_data()
    {
        QTest::addColumn<bool>("fromThePressHandler");
        QTest::addColumn<bool>("realReleaseFirst");
        // A move starts once the pointer has moved; a resize from the press itself.
        QTest::newRow("move") << false << false;
        QTest::newRow("resize") << true << false;
        QTest::newRow("released before") << false << true;
    }

    void theHolderGetsOneReleaseAndTheNextPress()
    {
        QFETCH(bool, fromThePressHandler);
        QFETCH(bool, realReleaseFirst);
        QQmlEngine engine;
        QQuickWindow window;
        QQmlComponent component(&engine);
        component.setData(scene, QUrl());
        std::unique_ptr<QQuickItem> area(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(area, qPrintable(component.errorString()));
        area->setParentItem(window.contentItem());
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint at(50, 60);
        if (fromThePressHandler) {
            ReleaseFromThePress watch;
            watch.item = area.get();
            watch.at = at;
            area->installEventFilter(&watch);
            QTest::mousePress(&window, Qt::LeftButton, {}, at);
            area->removeEventFilter(&watch);
        } else {
            QTest::mousePress(&window, Qt::LeftButton, {}, at);
            QTest::mouseMove(&window, at + QPoint(20, 0));
            if (realReleaseFirst)
                QTest::mouseRelease(&window, Qt::LeftButton, {}, at + QPoint(20, 0));
            SystemMoveResize::releaseLater(area.get(), at + QPoint(20, 0));
        }
        bool sent = false;
        QTimer::singleShot(0, [&sent] { sent = true; });
        QTRY_VERIFY(sent);
        QCOMPARE(area->property("presses").toInt(), 1);
        QVERIFY(!area->property("pressed").toBool());
        QCOMPARE(window.mouseGrabberItem(), nullptr);
        QCOMPARE(area->property("releases").toInt(), 1);

        // Not within the double-click interval at the same spot.
        QTest::mousePress(&window, Qt::LeftButton, {}, at + QPoint(60, 60), 1000);
        QVERIFY(area->property("pressed").toBool());
        QCOMPARE(area->property("presses").toInt(), 2);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at + QPoint(60, 60));
        QCOMPARE(area->property("releases").toInt(), 2);
    }
};

int runSystemMoveResizeTests(int argc, char** argv)
{
    SystemMoveResizeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemmoveresize.moc"
