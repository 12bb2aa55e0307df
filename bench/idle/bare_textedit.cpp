// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the idle-CPU measurement: a bare Qt Quick window with one
// TextEdit holding the given text, the caret in it, nothing else.
//     tovra_bench_bare_textedit TEXT_PATH [WIDTH HEIGHT]
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QFile file(args.value(1));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical("usage: %s TEXT_PATH [WIDTH HEIGHT]", argv[0]);
        return 2;
    }
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("benchText"), QString::fromUtf8(file.readAll()));
    engine.rootContext()->setContextProperty(
        QStringLiteral("benchWidth"), args.value(2, QStringLiteral("1100")).toInt());
    engine.rootContext()->setContextProperty(
        QStringLiteral("benchHeight"), args.value(3, QStringLiteral("750")).toInt());
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/BareTextEdit/BareTextEdit.qml")));
    return app.exec();
}
