#include "TestLines.h"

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

    void printOnNextFrame(QQuickWindow* window)
    {
        // The frame may be swapped on the render thread; the line is printed on this one.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] { printLine("tovra-ready"); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        window->update();
    }

} // namespace

void watchIfRequested(QQuickWindow* window)
{
    if (!window || !qEnvironmentVariableIsSet("TOVRA_TEST_LINES"))
        return;
    printFocus();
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
    QObject::connect(launch, overlayPresent.notifySignal(), check, timerMeta->method(timerMeta->indexOfSlot("start()")));
    QObject::connect(check, &QTimer::timeout, window, [window, launch, check, overlayPresent] {
        if (overlayPresent.read(launch).toBool())
            return;
        check->deleteLater();
        printOnNextFrame(window);
    });
}

} // namespace TestLines
