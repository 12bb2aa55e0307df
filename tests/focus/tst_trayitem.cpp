// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tray item's focus panel: it opens beside its anchor, toggles, closes on
// Escape and when it loses the focus, and a click that took the focus away does
// not open it again at once.

#include "FocusPanelPlacement.h"
#include "FocusTestSupport.h"
#include "Services.h"
#include "TrayItem.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class TrayItemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void withoutTrayTheWindowShowsTheLabel();
    void flameBreathesWithTheTimer();
    void togglesBesideItsAnchor();
    void escapeCloses();
    void losingTheFocusCloses();

private:
    std::unique_ptr<SparkStore> m_store;
    std::unique_ptr<PomodoroTimer> m_timer;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<TrayItem> m_tray;
};

void TrayItemTest::init()
{
    m_store = std::make_unique<SparkStore>();
    m_timer = std::make_unique<PomodoroTimer>();
    Services::setInstances(m_store->state.get(), m_timer.get());
    m_engine = std::make_unique<QQmlEngine>();
    m_tray = std::make_unique<TrayItem>(m_timer.get(), m_engine.get());
    m_tray->showInTray();
    Services::setTrayItem(m_tray.get());
}

void TrayItemTest::cleanup()
{
    m_tray.reset();
    m_engine.reset();
    m_timer.reset();
    m_store.reset();
}

void TrayItemTest::withoutTrayTheWindowShowsTheLabel()
{
    // The offscreen platform has no tray, like plain X or stock GNOME.
    QVERIFY(!m_tray->isTrayAvailable());
    QVERIFY(!m_tray->trayIcon());
}

// The window's label binds to this value, with or without a tray: it rests at
// 0.8, starts dim when the timer starts, brightens, and rests again on a pause.
void TrayItemTest::flameBreathesWithTheTimer()
{
    QSignalSpy changes(m_tray.get(), &TrayItem::flameOpacityChanged);
    QCOMPARE(m_tray->flameOpacity(), 0.8);
    m_timer->start();
    QCOMPARE(m_tray->flameOpacity(), 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(m_tray->flameOpacity() > 0.95, 1600);
    QTRY_VERIFY_WITH_TIMEOUT(m_tray->flameOpacity() < 0.6, 1600);
    // Stepped at the tray's low rate, not every frame: about ten changes a second.
    QVERIFY2(changes.count() <= 2 * (TrayItem::breathRedrawsPerSecond * 3 + 1),
        qPrintable(QString::number(changes.count())));
    m_timer->pause();
    QCOMPARE(m_tray->flameOpacity(), 0.8);
}

void TrayItemTest::togglesBesideItsAnchor()
{
    QSignalSpy openChanges(m_tray.get(), &TrayItem::isPanelOpenChanged);
    const QRect anchor(200, 40, 60, 28);
    m_tray->togglePanelAt(anchor);
    QVERIFY(m_tray->isPanelOpen());
    QQuickWindow* panel = m_tray->panelWindow();
    QVERIFY(panel);
    QCOMPARE(panel->width(), 300);
    QVERIFY(panel->findChild<QQuickItem*>(QStringLiteral("pomodoroView")));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(panel->position(), FocusPanelPlacement::topLeft(anchor, panel->size(), available));

    m_tray->togglePanelAt(anchor);
    QVERIFY(!m_tray->isPanelOpen());
    // The same window comes back, with whatever was typed into it.
    m_tray->togglePanelAt(anchor);
    QCOMPARE(m_tray->panelWindow(), panel);
    QVERIFY(m_tray->isPanelOpen());
    QCOMPARE(openChanges.count(), 3);
}

void TrayItemTest::escapeCloses()
{
    m_tray->togglePanelAt(QRect(200, 40, 60, 28));
    QQuickWindow* panel = m_tray->panelWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QTest::keyClick(panel, Qt::Key_Escape);
    QTRY_VERIFY(!m_tray->isPanelOpen());
}

void TrayItemTest::losingTheFocusCloses()
{
    const QRect anchor(200, 40, 60, 28);
    m_tray->togglePanelAt(anchor);
    QQuickWindow* panel = m_tray->panelWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));

    // A click in the main window (here: any other window) takes the focus.
    QWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    QTRY_VERIFY(!m_tray->isPanelOpen());

    // When that click was on the label, it must not open the panel again.
    m_tray->togglePanelAt(anchor);
    QVERIFY(!m_tray->isPanelOpen());
    m_tray->togglePanelAt(anchor);
    QVERIFY(m_tray->isPanelOpen());
}

int runTrayItemTests(int argc, char** argv)
{
    TrayItemTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trayitem.moc"
