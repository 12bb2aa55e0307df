// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What showing the tasks panel costs. Needs a display (run it under Xvfb):
//
//   tovra_bench_tasks [--blocks N] [--documents N]
//
// shows the editor on one document of N blocks (1,000 by default) holding a
// checklist card of 300 items, in a store of N documents (the others of 50 blocks;
// by default the typical store besides it), then switches the panel on ten
// times and reports, for each showing, the GUI thread's time in the switch (the
// panel and its models built, the calendar query started elsewhere) and the time
// until the first frame holding the panel was on screen. A showing that takes the
// GUI thread longer than one 60 Hz refresh (16.7 ms) costs a frame.

#include "AppEnvironment.h"
#include "AppState.h"
#include "FrameClock.h"
#include "Icons.h"
#include "PomodoroTimer.h"
#include "Services.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "TasksPanelShown.h"

#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

using Clock = std::chrono::steady_clock;

namespace {
double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    int blocks = 1000;
    int documentCount = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--blocks") == 0)
            blocks = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--documents") == 0)
            documentCount = std::max(1, std::atoi(argv[i + 1]));
    }
    // No session bus: the calendar answers "nothing" at once, off the GUI thread anyway.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovra-bench-bus");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-tasks-XXXXXX"));
    QList<TovraDocument> documents = documentCount > 0
        ? StoreFixtures::sizedStore(blocks, documentCount)
        : QList<TovraDocument> {StoreFixtures::longDocument(blocks)};
    Block card = Block::make(BlockType::Sticky);
    card.todos = QList<TodoItem> {};
    for (int i = 0; i < 300; ++i)
        card.todos->append(TodoItem::make(QStringLiteral("Task number %1").arg(i)));
    documents.first().blocks.append(card);
    if (documentCount == 0)
        documents.append(StoreFixtures::typicalStore());
    const QString path = dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(documents)))
        return 1;
    AppState state(path);
    PomodoroTimer pomodoro;
    Services::setInstances(&state, &pomodoro);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        QByteArrayLiteral(
            "import QtQuick\nimport Tovra\n"
            "Window { width: 1100; height: 750; visible: true; color: FirePalette.editorSurface\n"
            "  EditorView { anchors.fill: parent; documentID: AppState.openDocumentID } }"),
        QUrl(QStringLiteral("qrc:/Tovra/BenchTasks.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    const FrameClock frames(window);

    std::vector<double> guiTimes;
    std::vector<double> toFrame;
    int shown = 0;
    std::function<void()> showOnce = [&] {
        if (shown == 10) {
            QCoreApplication::quit();
            return;
        }
        ++shown;
        const Clock::time_point start = Clock::now();
        TasksPanelShown::of(&state)->setShowTasksPanel(true);
        const Clock::time_point end = Clock::now();
        guiTimes.push_back(milliseconds(end - start));
        QTimer::singleShot(800, [&, start] {
            const std::optional<Clock::time_point> first = frames.firstSwapAfter(start);
            toFrame.push_back(first ? milliseconds(*first - start) : -1);
            TasksPanelShown::of(&state)->setShowTasksPanel(false);
            QTimer::singleShot(800, showOnce);
        });
    };
    QTimer::singleShot(1500, showOnce);
    app.exec();

    std::printf(
        "tasks panel shown %d times beside a %d-block document with 300 checklist items\n", shown, blocks);
    std::printf("  GUI thread in the switch: median %.2f ms, max %.2f ms\n", median(guiTimes),
        *std::max_element(guiTimes.begin(), guiTimes.end()));
    std::printf("  until the first frame with it: median %.2f ms, max %.2f ms\n", median(toFrame),
        *std::max_element(toFrame.begin(), toFrame.end()));
    return 0;
}
