// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the first window waits for: the QML on the way to it must not import Qt
// Quick Controls or Layouts, whose plugins take it tens of milliseconds to load.
// The views built on them load once the launch has settled.

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

namespace {

// The QML plugins of the process, by their file names.
QStringList loadedQmlPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.lastIndexOf('/');
        if (slash < 0 || !line.contains("/qml/"))
            continue;
        const QString name = QString::fromUtf8(line.mid(slash + 1));
        if (!plugins.contains(name))
            plugins.append(name);
    }
    return plugins;
}

} // namespace

class StartupImportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowLoadsWithoutControlsOrLayouts()
    {
        QQmlEngine engine;
        QQmlComponent main(&engine, QUrl(QStringLiteral("qrc:/Tovra/Main.qml")));
        QVERIFY2(main.isReady(), qPrintable(main.errorString()));

        const QStringList plugins = loadedQmlPlugins();
        // The check sees the plugins at all: QtQuick.Window's is one of them.
        QVERIFY2(plugins.contains(QStringLiteral("libquickwindowplugin.so")), qPrintable(plugins.join(u' ')));
        for (const QString& plugin : plugins) {
            QVERIFY2(!plugin.contains(QStringLiteral("quickcontrols2"))
                    && !plugin.contains(QStringLiteral("templates2"))
                    && !plugin.contains(QStringLiteral("layouts")),
                qPrintable(plugin));
        }

        // The views that wait still load, and bring Controls with them.
        QQmlComponent menu(&engine, QUrl(QStringLiteral("qrc:/Tovra/AppMenu.qml")));
        QVERIFY2(menu.isReady(), qPrintable(menu.errorString()));
        QVERIFY(loadedQmlPlugins().contains(QStringLiteral("libqtquickcontrols2plugin.so")));
    }
};

int runStartupImportsTests(int argc, char** argv)
{
    StartupImportsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupimports.moc"
