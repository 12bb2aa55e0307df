// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting Markdown: reading 1 MB of it (about 5,000 blocks) into blocks, and the
// whole paste into a document through the editor, which reads a paste this large on
// a worker (the GUI thread's part measured apart from the total).
//
// With --frames (needs a display, e.g. Xvfb; add --software for Qt Quick's software
// backend, which the app picks where OpenGL draws on the CPU) it shows the editor on
// a heading and a body block, puts the megabyte on the clipboard, sends Ctrl+V into
// the body, and reports what the user waits for: from the key to the first frame on
// screen that shows the pasted blocks, the GUI thread's longest busy stretch from the
// key until a second after that frame (the longest gap between the ticks of a 1 ms
// timer), the longest run of frames over one 60 Hz refresh (16.7 ms, from the scene's
// synchronisation to the frame on screen) and the longest time between two frames.
// --rounds=N pastes N times (each into a fresh document) and prints each round.

#include "AppEnvironment.h"
#include "AppState.h"
#include "EditorController.h"
#include "FrameClock.h"
#include "Icons.h"
#include "IdText.h"
#include "MarkdownBlocks.h"
#include "PomodoroTimer.h"
#include "Services.h"
#include "StoreCodec.h"
#include "StoreFile.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

namespace {

// About 5,000 blocks of every kind, 1 MB in all.
QString megabyteOfMarkdown()
{
    const QString sentence
        = QStringLiteral("A sentence with **bold** and _emphasis_ and a [link](https://e.org). ");
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        text += QStringLiteral(
            "# Heading %1\n\n%2\n\n> A quote\n> over two lines, %2\n\n- [ ] one task\n- [x] done "
            "task\n\n```\ncode %1\n```\n\n")
                    .arg(i)
                    .arg(sentence.repeated(7));
    }
    return text;
}

double msSince(QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Ctrl+V of the megabyte into the middle of a body block: "gui" is the GUI thread's
// longest stretch (the key's handling, or the blocks going into the document once
// read), "total" the time until they are stored.
void pasteMegabyte(benchmark::State& state)
{
    const QString markdown = megabyteOfMarkdown();
    QGuiApplication::clipboard()->setText(markdown);
    double gui = 0;
    double total = 0;
    qsizetype blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        TovraDocument document = TovraDocument::make(Space::work, 0);
        Block heading = Block::make(BlockType::TextLarge);
        heading.content = QStringLiteral("Notes");
        Block body = Block::make(BlockType::TextSmall);
        body.content = QStringLiteral("Before after");
        document.blocks = {heading, body};
        const QString path = dir.filePath(QStringLiteral("data.json"));
        if (StoreFile::write(path, encodeDocuments({document})))
            std::abort();
        AppState appState(path);
        EditorController editor(&appState, appState.openDocument()->id);
        state.ResumeTiming();

        QElapsedTimer all;
        all.start();
        QElapsedTimer step;
        step.start();
        if (!editor.pasteBlocks(idText(body.id), 6, 6))
            std::abort();
        double longest = msSince(step);
        while (appState.openDocument()->blocks.size() <= 2) {
            step.restart();
            QCoreApplication::processEvents(); // no waiting: only the work counts
            longest = std::max(longest, msSince(step));
        }
        total += msSince(all);
        gui += longest;
        blocks = appState.openDocument()->blocks.size();
    }
    state.counters["blocks"] = double(blocks);
    state.counters["gui_ms"] = gui / double(state.iterations());
    state.counters["total_ms"] = total / double(state.iterations());
}
BENCHMARK(pasteMegabyte)->Unit(benchmark::kMillisecond)->Iterations(9);

void readMegabyte(benchmark::State& state)
{
    const QByteArray markdown = megabyteOfMarkdown().toUtf8();
    qsizetype blocks = 0;
    for (auto _ : state)
        blocks = markdownToBlocks(markdown).size();
    state.counters["blocks"] = double(blocks);
}
BENCHMARK(readMegabyte)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A store of one document, a heading and the body "Before after", pasted into.
TovraDocument pasteTarget()
{
    TovraDocument document = TovraDocument::make(Space::work, 0);
    Block heading = Block::make(BlockType::TextLarge);
    heading.content = QStringLiteral("Notes");
    Block body = Block::make(BlockType::TextSmall);
    body.content = QStringLiteral("Before after");
    document.blocks = {heading, body};
    return document;
}

int measureFrames(int argc, char** argv, int rounds)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();
    const QString markdown = megabyteOfMarkdown();
    QGuiApplication::clipboard()->setText(markdown);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments({pasteTarget()})))
        std::abort();
    AppState state(path);
    PomodoroTimer pomodoro;
    Services::setInstances(&state, &pomodoro);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick\nimport Tovra\n"
                                        "Window { width: 1100; height: 750; visible: true; color: "
                                        "FirePalette.editorSurface\n"
                                        "  property alias editor: editor\n"
                                        "  EditorView { id: editor; anchors.fill: parent; documentID: "
                                        "AppState.openDocumentID } }"),
        QUrl(QStringLiteral("qrc:/Tovra/BenchPasteFrames.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    const FrameClock frames(window);
    std::printf("scene graph: %s\n",
        window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software" : "OpenGL");

    // The GUI thread's ticks: a gap between two is a stretch it was busy.
    std::vector<Clock::time_point> ticks;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticks.push_back(Clock::now()); });
    ticker.start();

    Clock::time_point sent {};
    Clock::time_point blocksIn {};
    QObject::connect(&state, &AppState::documentChanged, [&](const QUuid&) {
        if (blocksIn == Clock::time_point {} && sent != Clock::time_point {} && state.openDocument()
            && state.openDocument()->blocks.size() > 3)
            blocksIn = Clock::now();
    });

    std::vector<double> toScreen;
    std::vector<double> guiLongest;
    int round = 0;
    std::function<void()> paste;
    const auto report = [&] {
        const std::optional<FrameClock::Frame> shown
            = blocksIn == Clock::time_point {} ? std::nullopt : frames.firstFrameAfter(blocksIn);
        if (!shown) {
            std::printf("round %d: the pasted blocks were never shown\n", round);
            app.exit(1);
            return;
        }
        const Clock::time_point until = shown->shown + std::chrono::seconds(1);
        double longest = 0;
        double busy = 0; // until the blocks are on screen, stretches over a tick's 1 ms
        Clock::time_point longestFrom {};
        for (size_t i = 1; i < ticks.size(); ++i) {
            if (ticks[i] <= sent || ticks[i - 1] >= until)
                continue;
            const Clock::time_point from = std::max(ticks[i - 1], sent);
            const double gap = milliseconds(ticks[i] - from);
            if (gap > longest) {
                longest = gap;
                longestFrom = from;
            }
            if (ticks[i - 1] < shown->shown && gap > 1.5)
                busy += gap - 1;
        }
        // Frames between the key and a second after the blocks showed.
        int run = 0;
        int longestRun = 0;
        double longestGap = 0;
        std::optional<Clock::time_point> lastShown;
        for (Clock::time_point t = sent;;) {
            const std::optional<FrameClock::Frame> frame = frames.firstFrameAfter(t);
            if (!frame || frame->start > until)
                break;
            run = milliseconds(frame->shown - frame->start) > 1000.0 / 60.0 ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
            // Until the blocks are shown: later the window idles, drawing only the caret.
            if (frame->shown <= shown->shown)
                longestGap = std::max(longestGap, milliseconds(frame->shown - lastShown.value_or(sent)));
            lastShown = frame->shown;
            t = frame->start;
        }
        toScreen.push_back(milliseconds(shown->shown - sent));
        guiLongest.push_back(longest);
        std::printf("round %d: %lld blocks; key to blocks stored %.1f ms, to blocks on screen %.1f ms "
                    "(their frame synchronised %.1f ms after they were stored, on screen %.1f ms after "
                    "that); GUI thread busy %.1f ms in all until then, longest stretch %.1f ms (from %.1f "
                    "ms after the key); longest run of frames over 16.7 ms: %d; longest time between "
                    "frames until the blocks showed %.1f ms\n",
            round, qint64(state.openDocument()->blocks.size()), milliseconds(blocksIn - sent),
            toScreen.back(), milliseconds(shown->start - blocksIn), milliseconds(shown->shown - shown->start),
            busy, longest, milliseconds(longestFrom - sent), longestRun, longestGap);
        std::fflush(stdout);
        if (++round < rounds) {
            QTimer::singleShot(500, paste);
            return;
        }
        std::sort(toScreen.begin(), toScreen.end());
        std::sort(guiLongest.begin(), guiLongest.end());
        std::printf("median of %d: blocks on screen %.1f ms, GUI thread longest busy %.1f ms\n", rounds,
            toScreen[toScreen.size() / 2], guiLongest[guiLongest.size() / 2]);
        app.quit();
    };
    paste = [&] {
        // A fresh document each round: the pasted one back to the two blocks.
        TovraDocument document = *state.openDocument();
        document.blocks = pasteTarget().blocks;
        state.updateDocument(document);
        QTimer::singleShot(700, [&] {
            QObject* view = root->property("editor").value<QObject*>();
            auto* controller = view->property("controller").value<EditorController*>();
            controller->focusBlock(idText(state.openDocument()->blocks[1].id), 6);
            QTimer::singleShot(300, [&] {
                ticks.clear();
                blocksIn = {};
                sent = Clock::now();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
                QGuiApplication::sendEvent(window, &press);
                QGuiApplication::sendEvent(window, &release);
                // Long enough for the blocks and a second of frames after them.
                QTimer::singleShot(3000, report);
            });
        });
    };
    QTimer::singleShot(1000, paste);
    const int result = app.exec();
    root.reset();
    Services::setInstances(nullptr, nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    int rounds = 5;
    bool frames = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = true;
        else if (std::strcmp(argv[i], "--software") == 0)
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    if (frames)
        return measureFrames(argc, argv, rounds);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
