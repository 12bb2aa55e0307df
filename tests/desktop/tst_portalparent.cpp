// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parent window the portal's file chooser is given, on a real display: a
// stand-in portal on the session bus records it. Under X11 it is "x11:" and the
// window's id; on Wayland "wayland:" and the handle of the window's xdg-foreign
// export. Run by the end-to-end tests inside their X server or compositor, with
// TOVRA_EXPECTED_PARENT set to "x11" or "wayland", inside a session bus of its own.

#include "DesktopFileChooser.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QPainter>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

// The portal's file chooser, answering nothing until told to.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    QString parentWindow;
    QString requestPath;

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString& parent, const QString& title, const QVariantMap& options)
    {
        Q_UNUSED(title);
        parentWindow = parent;
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        QString sender = QDBusConnection::sessionBus().baseService().mid(1);
        sender.replace(u'.', u'_');
        requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + token;
        return QDBusObjectPath(requestPath);
    }
};

class PlainWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(QPoint(0, 0), size()), QColor(40, 36, 34));
    }
};

class PortalParentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parentNamesTheWindow();

private:
    StandInPortal m_portal;
};

void PortalParentTest::initTestCase()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        QSKIP("no session bus");
    QVERIFY(bus.registerObject(
        QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
}

void PortalParentTest::parentNamesTheWindow()
{
    const QString expected = qEnvironmentVariable("TOVRA_EXPECTED_PARENT");
    QVERIFY2(expected == u"x11" || expected == u"wayland", "TOVRA_EXPECTED_PARENT is x11 or wayland");
    PlainWindow window;
    window.resize(240, 160);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    DesktopFileChooser chooser;
    chooser.setProperty("title", QStringLiteral("Choose"));
    chooser.open(&window);
    QVERIFY(chooser.usedPortal());
    QTRY_VERIFY_WITH_TIMEOUT(!m_portal.requestPath.isEmpty(), 10000);
    qInfo("parent window: %s", qPrintable(m_portal.parentWindow));
    if (expected == u"x11") {
        QCOMPARE(m_portal.parentWindow, QStringLiteral("x11:") + QString::number(window.winId(), 16));
    } else {
        QVERIFY2(m_portal.parentWindow.startsWith(u"wayland:"), qPrintable(m_portal.parentWindow));
        QVERIFY2(m_portal.parentWindow.size() > 8, "an empty handle");
    }

    // The user cancels: the chooser closes (and lets its window's export go).
    QSignalSpy rejected(&chooser, &DesktopFileChooser::rejected);
    QDBusMessage response = QDBusMessage::createSignal(
        m_portal.requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << 1u << QVariantMap();
    QVERIFY(QDBusConnection::sessionBus().send(response));
    QTRY_COMPARE_WITH_TIMEOUT(rejected.count(), 1, 10000);
    QVERIFY(!chooser.isOpen());
}

QTEST_MAIN(PortalParentTest)

#include "tst_portalparent.moc"
