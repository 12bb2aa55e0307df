// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What opening the document list costs. Needs a display (run it under Xvfb):
//
//   tovra_bench_documents [--documents N] [--sparks N]
//
// fills the store with N work documents (1,000 by default; a heading and three
// paragraphs each) and N sparks (10,000), then opens and closes the list twenty
// times, pinning one document while it is closed so that each opening has a change
// to take in. Interleaved with each opening, a plain ListView of as many one-line
// rows opens in the same window as a reference. For each it reports the GUI thread's
// CPU time from the switch until the first frame holding the list is on screen (the
// rows, the delegates and the scene handed to the renderer), and the first opening
// apart, which also builds the view itself; then the same for scrolling the shown
// list ten rows a step. Last, what the list adds to a key typed into a 1,000-block
// document, shown and hidden, against no list, interleaved. One 60 Hz frame is
// 16.7 ms.

#include "AppEnvironment.h"
#include "AppState.h"
#include "DocumentListModel.h"
#include "Icons.h"
#include "PomodoroTimer.h"
#include "Services.h"
#include "StoreCodec.h"
#include "StoreFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <pthread.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

namespace {
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CPU time of a thread, in milliseconds, read from any thread.
double threadCpuMs(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QList<TovraDocument> listStore(int documents, int sparks)
{
    QList<TovraDocument> list;
    for (int i = 0; i < documents; ++i) {
        TovraDocument document = TovraDocument::make(Space::work, 1000 + i);
        document.blocks[0].content = QStringLiteral("Document number %1").arg(i);
        document.blocks[1].content = QStringLiteral("A first paragraph with a handful of words in it.");
        for (int p = 0; p < 2; ++p) {
            Block block = Block::make(BlockType::TextSmall);
            block.content
                = QStringLiteral("Another paragraph, %1, that goes on for a little while longer.").arg(p);
            document.blocks.append(block);
        }
        document.isPinned = i % 97 == 0 ? std::optional(true) : std::nullopt;
        document.isArchived = i % 89 == 0 ? std::optional(true) : std::nullopt;
        list.append(document);
    }
    for (int i = 0; i < sparks; ++i) {
        TovraDocument spark = TovraDocument::make(Space::ideas, 5000 + i);
        spark.blocks = {Block::make(BlockType::TextSmall)};
        spark.blocks[0].content = QStringLiteral("A spark of an idea, number %1").arg(i);
        list.append(spark);
    }
    return list;
}
}

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    int documentCount = 1000;
    int sparkCount = 10000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--documents") == 0)
            documentCount = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--sparks") == 0)
            sparkCount = std::max(0, std::atoi(argv[i + 1]));
    }
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-documents-XXXXXX"));
    const QList<TovraDocument> documents = listStore(documentCount, sparkCount);
    const QString path = dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(documents)))
        return 1;
    AppState state(path);
    PomodoroTimer pomodoro;
    Services::setInstances(&state, &pomodoro);

    QStringList referenceRows;
    for (int i = 0; i < documentCount + sparkCount; ++i)
        referenceRows.append(QStringLiteral("Reference row %1").arg(i));
    QStringListModel referenceModel(referenceRows);

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("referenceModel"), &referenceModel);
    QQmlComponent component(&engine);
    component.setData(
        QByteArrayLiteral(
            "import QtQuick\nimport Tovra\n"
            "Window { width: 1100; height: 750; visible: true; color: FirePalette.editorSurface\n"
            "  property bool listShown: false\n"
            "  property bool referenceShown: false\n"
            "  Loader { id: loader; y: 44; height: 690; active: false; source: "
            "'qrc:/Tovra/DocumentListView.qml'\n"
            "    onLoaded: item.shown = Qt.binding(() => listShown) }\n"
            "  function showList(shown) { loader.active = true; listShown = shown }\n"
            "  function scrollList(dy) { loader.item.list.contentY += dy }\n"
            "  ListView { x: 600; width: 280; height: 690; visible: referenceShown; model: referenceShown ? "
            "referenceModel : null\n"
            "    delegate: Text { required property string display; text: display; height: 46; color: "
            "'white' } }\n"
            "}"),
        QUrl(QStringLiteral("qrc:/Tovra/BenchDocuments.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    clockid_t guiClock {};
    pthread_getcpuclockid(pthread_self(), &guiClock);
    // When each frame reached the screen, and the GUI thread's CPU time then.
    QMutex swapsMutex;
    std::vector<std::pair<std::chrono::steady_clock::time_point, double>> swaps;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const QMutexLocker lock(&swapsMutex);
            swaps.emplace_back(std::chrono::steady_clock::now(), threadCpuMs(guiClock));
        },
        Qt::DirectConnection);

    std::vector<double> listTimes;
    std::vector<double> referenceTimes;
    double firstOpening = -1;
    int round = 0;
    // The GUI thread's CPU time from the switch until the first frame after it was on
    // screen: the rows, the delegates, and the wait while the scene was handed over.
    const auto timeOpening
        = [&](const std::function<void()>& open, std::vector<double>* into, std::function<void()> next) {
              const double startCpu = threadCpuMs(guiClock);
              const auto start = std::chrono::steady_clock::now();
              open();
              QTimer::singleShot(700, [&, start, startCpu, into, next] {
                  double used = -1;
                  {
                      const QMutexLocker lock(&swapsMutex);
                      for (const auto& [at, cpu] : swaps) {
                          if (at > start) {
                              used = cpu - startCpu;
                              break;
                          }
                      }
                  }
                  if (into)
                      into->push_back(used);
                  else
                      firstOpening = used;
                  next();
              });
          };
    std::function<void()> step;

    const auto pinOne = [&] {
        const TovraDocument& document = state.documents()[round % documentCount];
        state.setDocumentPinned(document.id, !document.isPinned.value_or(false));
    };
    // Scrolling the shown list by ten rows a step, forty steps, each timed like an
    // opening: the rows that come into view built (or reused) and drawn.
    std::vector<double> scrollTimes;
    std::function<void()> scrollStep = [&] {
        if (scrollTimes.size() == 40) {
            QCoreApplication::quit();
            return;
        }
        timeOpening([&] { QMetaObject::invokeMethod(root.get(), "scrollList", Q_ARG(QVariant, 460.0)); },
            &scrollTimes, [&] { QTimer::singleShot(50, scrollStep); });
    };
    step = [&] {
        if (round == 20) {
            QMetaObject::invokeMethod(root.get(), "showList", Q_ARG(QVariant, true));
            QTimer::singleShot(800, scrollStep);
            return;
        }
        ++round;
        timeOpening([&] { QMetaObject::invokeMethod(root.get(), "showList", Q_ARG(QVariant, true)); },
            round == 1 ? nullptr : &listTimes,
            [&] {
                QMetaObject::invokeMethod(root.get(), "showList", Q_ARG(QVariant, false));
                pinOne();
                QTimer::singleShot(700, [&] {
                    timeOpening([&] { root->setProperty("referenceShown", true); }, &referenceTimes,
                        [&] {
                            root->setProperty("referenceShown", false);
                            QTimer::singleShot(400, step);
                        });
                });
            });
    };
    QTimer::singleShot(1500, step);
    app.exec();

    // A key typed into a 1,000-block document: the state's edit and what the list does
    // with it, shown and hidden, against no list at all, interleaved.
    TovraDocument longOne = TovraDocument::make(Space::work, 1);
    for (int i = 0; i < 1000; ++i) {
        Block block = Block::make(BlockType::TextSmall);
        block.content = QStringLiteral("Paragraph %1 of a long document, with some words in it.").arg(i);
        longOne.blocks.append(block);
    }
    const QString longPath = dir.filePath(QStringLiteral("long.json"));
    if (StoreFile::write(longPath, encodeDocuments({longOne})))
        return 1;
    AppState typing(longPath);
    DocumentListModel shownList;
    shownList.setAppState(&typing);
    const auto keyCost = [&](bool withList, bool shown) {
        shownList.setAppState(withList ? &typing : nullptr);
        shownList.setActive(shown);
        constexpr int keys = 20000;
        QString text = longOne.blocks[500].content.toString();
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < keys; ++k) {
            text.append(u'x');
            typing.editBlockContent(longOne.id, 500, text);
        }
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::micro>(end - start).count() / keys;
    };
    std::vector<double> bare, hidden, shown;
    for (int r = 0; r < 7; ++r) {
        bare.push_back(keyCost(false, false));
        hidden.push_back(keyCost(true, false));
        shown.push_back(keyCost(true, true));
    }

    std::printf("document list with %d work documents and %d sparks, opened %d times\n", documentCount,
        sparkCount, round);
    std::printf(
        "  first opening (the view built too): %.2f ms of GUI-thread CPU until on screen\n", firstOpening);
    std::printf("  later openings: median %.2f ms, max %.2f ms\n", median(listTimes),
        listTimes.empty() ? 0 : *std::max_element(listTimes.begin(), listTimes.end()));
    std::printf("  reference ListView of %d plain rows: median %.2f ms, max %.2f ms\n",
        documentCount + sparkCount, median(referenceTimes),
        referenceTimes.empty() ? 0 : *std::max_element(referenceTimes.begin(), referenceTimes.end()));
    std::printf("  scrolling it by ten rows: median %.2f ms, max %.2f ms a step\n", median(scrollTimes),
        scrollTimes.empty() ? 0 : *std::max_element(scrollTimes.begin(), scrollTimes.end()));
    std::printf("a key in a 1,000-block document (state and list only), median of 7 interleaved runs:\n");
    std::printf("  no list %.2f us, list hidden %.2f us, list shown %.2f us\n", median(bare), median(hidden),
        median(shown));
    return 0;
}
