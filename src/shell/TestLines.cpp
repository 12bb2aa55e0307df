// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestLines.h"

#include "Services.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace TestLines {

namespace {

void printLine(const QByteArray& line)
{
    std::fputs(line.constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void printFocus()
{
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, qGuiApp, [](QObject* focused) {
        if (focused && !focused->objectName().isEmpty())
            printLine("tovra-focus " + focused->objectName().toUtf8());
    });
}

// Every control of the window that has an accessible name and shows, with its
// place on the screen, so that a test clicks it by its name.
void printControls(QAccessibleInterface* node, int depth = 0)
{
    if (!node || depth > 64)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible || state.offscreen)
        return;
    // One line each, whatever the name holds.
    const QString name = node->text(QAccessible::Name).simplified();
    const QRect rect = node->rect();
    if (!name.isEmpty() && !rect.isEmpty()) {
        printLine(QStringLiteral("tovra-control %1 %2 %3 %4 %5")
                      .arg(rect.x())
                      .arg(rect.y())
                      .arg(rect.width())
                      .arg(rect.height())
                      .arg(name)
                      .toUtf8());
    }
    for (int i = 0; i < node->childCount(); ++i)
        printControls(node->child(i), depth + 1);
}

void printInWindowPanel()
{
    TrayItem* tray = Services::trayItem();
    if (!tray)
        return;
    QObject::connect(tray, &TrayItem::inWindowPanelGeometryChanged, tray, [tray] {
        const QRect rect = tray->inWindowPanelGeometry();
        if (!rect.isEmpty())
            printLine(QStringLiteral("tovra-panel %1 %2 %3 %4")
                          .arg(rect.x())
                          .arg(rect.y())
                          .arg(rect.width())
                          .arg(rect.height())
                          .toUtf8());
    });
}

void printOnNextFrame(QQuickWindow* window)
{
    // The frame may be swapped on the render thread; the lines are printed on this one.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            printControls(QAccessible::queryAccessibleInterface(window));
            printLine("tovra-ready");
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}

} // namespace

void watchIfRequested(QQuickWindow* window)
{
    if (!window || !qEnvironmentVariableIsSet("TOVRA_TEST_LINES"))
        return;
    printFocus();
    printInWindowPanel();
    QObject* launch = window->findChild<QObject*>(QStringLiteral("launchView"));
    const int index = launch ? launch->metaObject()->indexOfProperty("overlayPresent") : -1;
    if (index < 0) {
        std::fputs("tovra: TOVRA_TEST_LINES is set but the launch view was not found\n", stderr);
        return;
    }
    const QMetaProperty overlayPresent = launch->metaObject()->property(index);
    if (!overlayPresent.read(launch).toBool()) {
        printOnNextFrame(window);
        return;
    }
    // A property's notify signal has no typed pointer to connect to; it starts a timer,
    // whose slot it can name.
    auto* check = new QTimer(launch);
    check->setSingleShot(true);
    check->setInterval(0);
    const QMetaObject* timerMeta = check->metaObject();
    QObject::connect(
        launch, overlayPresent.notifySignal(), check, timerMeta->method(timerMeta->indexOfSlot("start()")));
    QObject::connect(check, &QTimer::timeout, window, [window, launch, check, overlayPresent] {
        if (overlayPresent.read(launch).toBool())
            return;
        check->deleteLater();
        printOnNextFrame(window);
    });
}

} // namespace TestLines
