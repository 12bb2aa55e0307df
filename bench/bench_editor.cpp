// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keystroke budget: under 5 µs per key on a 1,000-block document, and
// nothing on a key that grows with the document.
//
// Every benchmark takes the open document's blocks and the store's documents as its
// arguments (blocks: 100, 1,000, 10,000; documents: 1, 10, 100; the documents
// besides the open one have 50 blocks each), and the blocks typed into are in the
// middle of the document or its last one:
//
//   keystroke        one key into a body block in the middle of the document: the
//                    editor's text change handler (copy of the open document, the
//                    changed block, the shortcut and line-break checks), updateDocument,
//                    and the block model applying the new copy as one dataChanged
//   keystrokeAtEnd   the same in the last block, where a scan from the top is longest
//   keystrokeWithTasksPanel  the same while the tasks panel's word total and task
//                    list follow the document
//   keystrokeNewStep the same when each key starts a new step of the undo history,
//                    which already holds its most steps (the worst case of recording)
//   undoRedoTyping   Ctrl+Z and Ctrl+Shift+Z of a typing step: both restores, with
//                    updateDocument and the block model's update
//   keystrokeWithoutHistory  the first figure with no undo history listening
//   unchangedText    the field reporting the text it already holds: nothing is written
//   split            a line break: one block split in two, one row inserted (the
//                    inserted block is removed again outside the measurement)
//   splitWithTasksPanel  the same while the tasks panel's models follow the document
//   undoSplit, redoSplit  Ctrl+Z and Ctrl+Shift+Z of a line break, each measured alone
//   undoSplitWithTasksPanel  the undo while the tasks panel's models follow along
//
// The debounced save is a timer that never fires here (there is no event loop), so no
// write lands inside a measurement.
//
// With --frames (needs a display, e.g. under Xvfb) it instead shows the editor on a
// document of --blocks=N blocks (1,000 by default) in a store of --documents=N, types
// 200 characters into a block in its middle, one key every
// 40 ms, and reports per key the time the GUI thread spent on it and the time until
// the next frame was on screen (frameSwapped); a key whose frame takes longer than
// one 60 Hz refresh (16.7 ms) is a dropped frame. --frames-baseline does the same
// with a bare TextEdit in the window, which is what the display itself costs.
//
// --text=paragraphs (2 MB in 5,000 paragraphs) or --text=line (5 MB without a line
// break) makes the document a heading and one body block holding that text, and
// types into the middle of it; both modes then also report how long the window took
// from being made to its first frame showing the text (the bare TextEdit holds the
// same text).

#include "AppState.h"
#include "BlockListModel.h"
#include "EditHistory.h"
#include "EditorController.h"
#include "FrameClock.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "TasksPanelController.h"

#include "AppEnvironment.h"
#include "Icons.h"
#include "PomodoroTimer.h"
#include "Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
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
#include <map>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

namespace {

struct Fixture {
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/tovra-bench-editor-XXXXXX")};
    std::unique_ptr<AppState> state;
    std::unique_ptr<EditorController> editor;
    int blocks = 0; // of the open document
    int target = 0; // the block the keys go into
};

// By blocks and documents; each kept for the whole run.
std::map<std::pair<int, int>, std::unique_ptr<Fixture>> fixtures;

enum class BigText { none, paragraphs, line };
BigText bigText = BigText::none;

// The store, and the block of its open document that receives the keys.
QList<TovraDocument> benchStore(int blocks, int documents, int& target)
{
    QList<TovraDocument> store = StoreFixtures::sizedStore(blocks, documents);
    TovraDocument& document = store.first();
    if (bigText == BigText::none) {
        // Text blocks to type into: one in the middle and the last one.
        for (int index : {blocks / 2, blocks - 1}) {
            document.blocks[index].type = BlockType::TextSmall;
            document.blocks[index].content.clear();
        }
        target = blocks / 2;
        return store;
    }
    document = StoreFixtures::longTextDocument();
    if (bigText == BigText::line)
        document.blocks[1].content = StoreFixtures::madeUpText(5'000'000, 0);
    target = 1;
    return store;
}

Fixture& fixture(int blocks, int documents)
{
    std::unique_ptr<Fixture>& made = fixtures[{blocks, documents}];
    if (made)
        return *made;
    made = std::make_unique<Fixture>();
    const QList<TovraDocument> store = benchStore(blocks, documents, made->target);
    const QString path = made->dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(store)))
        std::abort();
    made->state = std::make_unique<AppState>(path);
    const TovraDocument* open = made->state->openDocument();
    if (!open || open->blocks.size() != store.first().blocks.size())
        std::abort();
    made->blocks = int(open->blocks.size());
    made->editor = std::make_unique<EditorController>(made->state.get(), open->id);
    if (made->editor->blockCount() != made->blocks)
        std::abort();
    return *made;
}

Fixture& fixture(const benchmark::State& bench)
{
    return fixture(int(bench.range(0)), int(bench.range(1)));
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"blocks", "documents"})->ArgsProduct({{100, 1000, 10000}, {1, 10, 100}});
    b->Unit(benchmark::kMicrosecond);
}

// Keys are counted across runs, so a run never starts by typing the text the last
// one ended with.
qint64 keysTyped = 0;

QString textAfter(qint64 n)
{
    return QStringLiteral("A sentence that grows one key at a time ") + QString::number(n);
}

void typeInto(benchmark::State& bench, int index)
{
    Fixture& f = fixture(bench);
    const QString blockId = idText(f.state->openDocument()->blocks[index].id);
    int changes = 0;
    QObject::connect(
        f.editor->blocks(), &QAbstractItemModel::dataChanged, f.editor.get(), [&changes] { ++changes; });
    qint64 keys = 0;
    for (auto _ : bench) {
        const QString text = textAfter(++keysTyped);
        f.editor->handleTextChange(blockId, text, int(text.size()));
        ++keys;
    }
    QObject::disconnect(f.editor->blocks(), &QAbstractItemModel::dataChanged, f.editor.get(), nullptr);
    if (f.state->openDocument()->blocks[index].content != textAfter(keysTyped) || changes != keys)
        bench.SkipWithError("the keys did not land as one row change each");
}

void BM_Keystroke(benchmark::State& bench)
{
    typeInto(bench, fixture(bench).blocks / 2);
}
BENCHMARK(BM_Keystroke)->Apply(sizes);

void BM_KeystrokeAtEnd(benchmark::State& bench)
{
    typeInto(bench, fixture(bench).blocks - 1);
}
BENCHMARK(BM_KeystrokeAtEnd)->Apply(sizes);

// The same with the tasks panel's models following along: the word total and the
// task list beside the editor.
void BM_KeystrokeWithTasksPanel(benchmark::State& bench)
{
    TasksPanelController panel;
    panel.setAppState(fixture(bench).state.get());
    typeInto(bench, fixture(bench).blocks / 2);
}
BENCHMARK(BM_KeystrokeWithTasksPanel)->Apply(sizes);

// The same, each key starting a new step of the document's history (as the first key
// after a pause does), with the history already holding its most steps, so every key
// also lets the oldest step go.
void BM_KeystrokeNewStep(benchmark::State& bench)
{
    EditHistory* history = EditHistory::of(fixture(bench).state.get());
    qint64 ms = 0;
    history->setClock([&ms] { return ms += 10 * DocumentHistory::Limits {}.typingPauseMs; });
    typeInto(bench, fixture(bench).blocks / 2);
    const DocumentHistory* steps = history->historyOf(fixture(bench).state->openDocument()->id);
    if (bench.iterations() > DocumentHistory::Limits {}.maxSteps
        && steps->undoCount() != steps->limits().maxSteps)
        bench.SkipWithError("the history did not keep its most steps");
    history->setClock([] { return qint64(0); });
}
BENCHMARK(BM_KeystrokeNewStep)->Apply(sizes);

// Ctrl+Z then Ctrl+Shift+Z of a typing step in the middle of the document: the
// history's restored copy, updateDocument and the block model, twice.
void BM_UndoRedoTyping(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    EditHistory* history = EditHistory::of(f.state.get());
    const QString blockId = idText(f.state->openDocument()->blocks[f.blocks / 2].id);
    history->setLimits({});
    const QString text = textAfter(++keysTyped);
    f.editor->handleTextChange(blockId, text, int(text.size()));
    for (auto _ : bench) {
        if (!history->undo() || !history->redo())
            bench.SkipWithError("nothing to undo");
    }
    if (f.state->openDocument()->blocks[f.blocks / 2].content != text)
        bench.SkipWithError("redo did not bring the text back");
}
BENCHMARK(BM_UndoRedoTyping)->Apply(sizes);

void BM_UnchangedText(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    const Block& block = f.state->openDocument()->blocks[f.blocks / 2];
    const QString blockId = idText(block.id);
    const QString text = block.content.toString();
    for (auto _ : bench)
        f.editor->handleTextChange(blockId, text, int(text.size()));
}
BENCHMARK(BM_UnchangedText)->Apply(sizes);

// Enter in the middle of the document's middle block, as a text field reports it.
void splitMiddle(Fixture& f)
{
    const QString blockId = idText(f.state->openDocument()->blocks[f.blocks / 2].id);
    f.editor->handleTextChange(blockId, QStringLiteral("Before\nafter"), 7);
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void split(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    const int index = f.blocks / 2;
    for (auto _ : bench) {
        bench.SetIterationTime(secondsOf([&f] { splitMiddle(f); }));
        // Back to one block for the next round, outside the measurement.
        TovraDocument copy = *f.state->openDocument();
        copy.blocks.removeAt(index + 1);
        copy.blocks[index].content.clear();
        f.state->updateDocument(copy);
    }
    if (f.editor->blockCount() != f.blocks)
        bench.SkipWithError("the split was not undone");
}

void BM_Split(benchmark::State& bench)
{
    split(bench);
}
BENCHMARK(BM_Split)->Apply(sizes)->UseManualTime();

void BM_SplitWithTasksPanel(benchmark::State& bench)
{
    TasksPanelController panel;
    panel.setAppState(fixture(bench).state.get());
    split(bench);
}
BENCHMARK(BM_SplitWithTasksPanel)->Apply(sizes)->UseManualTime();

// Ctrl+Z of a line break (the break itself outside the measurement), and Ctrl+Shift+Z
// of it (its undo outside the measurement).
void undoOrRedoSplit(benchmark::State& bench, bool redo)
{
    Fixture& f = fixture(bench);
    EditHistory* history = EditHistory::of(f.state.get());
    history->setLimits({});
    if (redo)
        splitMiddle(f);
    for (auto _ : bench) {
        if (redo) {
            if (!history->undo())
                bench.SkipWithError("nothing to undo");
            bench.SetIterationTime(secondsOf([&] {
                if (!history->redo())
                    bench.SkipWithError("nothing to redo");
            }));
        } else {
            splitMiddle(f);
            bench.SetIterationTime(secondsOf([&] {
                if (!history->undo())
                    bench.SkipWithError("nothing to undo");
            }));
        }
    }
    if (redo)
        history->undo();
    if (f.editor->blockCount() != f.blocks
        || !f.state->openDocument()->blocks[f.blocks / 2].content.isEmpty())
        bench.SkipWithError("the line break did not come and go");
}

void BM_UndoSplit(benchmark::State& bench)
{
    undoOrRedoSplit(bench, false);
}
BENCHMARK(BM_UndoSplit)->Apply(sizes)->UseManualTime();

void BM_RedoSplit(benchmark::State& bench)
{
    undoOrRedoSplit(bench, true);
}
BENCHMARK(BM_RedoSplit)->Apply(sizes)->UseManualTime();

void BM_UndoSplitWithTasksPanel(benchmark::State& bench)
{
    TasksPanelController panel;
    panel.setAppState(fixture(bench).state.get());
    undoOrRedoSplit(bench, false);
}
BENCHMARK(BM_UndoSplitWithTasksPanel)->Apply(sizes)->UseManualTime();

// The keystroke with no undo history listening, for the history's share of the
// figures above. Last, since the history is gone afterwards.
void BM_KeystrokeWithoutHistory(benchmark::State& bench)
{
    delete EditHistory::of(fixture(bench).state.get());
    typeInto(bench, fixture(bench).blocks / 2);
}
BENCHMARK(BM_KeystrokeWithoutHistory)->Apply(sizes);

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// The characters all block text fields in the scene hold.
qint64 fieldText(QQuickItem* item)
{
    qint64 total
        = item->objectName() == QLatin1String("blockTextEdit") ? item->property("length").toInt() : 0;
    for (QQuickItem* child : item->childItems())
        total += fieldText(child);
    return total;
}

// baseline: the same window holding one bare TextEdit with the text of the blocks
// the editor shows there, to tell the editor's cost from what the display itself
// takes per frame for that much text.
int measureFrames(int argc, char** argv, bool baseline, int blocks, int documents)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();
    Fixture& f = fixture(blocks, documents);
    PomodoroTimer pomodoro;
    Services::setInstances(f.state.get(), &pomodoro);
    f.editor.reset(); // the view makes its own

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(baseline
            ? QByteArrayLiteral(
                "import QtQuick\nimport Tovra\n"
                "Window { width: 1100; height: 750; visible: true; color: FirePalette.editorSurface\n"
                "  property var editor: null\n"
                "  property alias text: edit.text\n"
                "  property alias field: edit\n"
                "  TextEdit { id: edit; anchors.fill: parent; anchors.margins: 24; color: Qt.rgba(1, 1, 1, "
                "0.65)\n"
                "    font.pixelSize: 16; wrapMode: TextEdit.Wrap\n"
                "    Component.onCompleted: { forceActiveFocus(); cursorPosition = 0 } } }")
            : QByteArrayLiteral(
                "import QtQuick\nimport Tovra\n"
                "Window { width: 1100; height: 750; visible: true; color: FirePalette.editorSurface\n"
                "  property alias editor: editor\n"
                "  EditorView { id: editor; anchors.fill: parent; documentID: AppState.openDocumentID } }"),
        // Beside the module's own files, so its types resolve as they do for the app.
        QUrl(QStringLiteral("qrc:/Tovra/BenchFrames.qml")));
    const Clock::time_point created = Clock::now();
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }

    const FrameClock frames(window);

    const Block& targetBlock = f.state->openDocument()->blocks[f.target];
    const QString target = idText(targetBlock.id);
    const qsizetype lengthBefore = targetBlock.content.size();
    const int caret = int(lengthBefore / 2);
    if (baseline && bigText != BigText::none) {
        root->setProperty("text", targetBlock.content.toString());
    } else if (baseline) {
        QStringList shown;
        for (int i = f.blocks / 2 + 1; i < std::min(f.blocks, f.blocks / 2 + 40); ++i)
            shown.append(f.state->openDocument()->blocks[i].content.toString());
        root->setProperty("text", QStringLiteral("\n") + shown.join(u'\n'));
    }
    // When the long text is in the scene: the first frame to start after that shows it.
    Clock::time_point textIn {};
    QTimer textWatch;
    if (bigText != BigText::none) {
        textWatch.setInterval(1);
        QObject::connect(&textWatch, &QTimer::timeout, [&] {
            QObject* field = baseline ? root->property("field").value<QObject*>() : nullptr;
            const qint64 shown = field ? field->property("length").toInt() : fieldText(window->contentItem());
            // The pieces of a long block leave out the characters between them.
            if (shown >= lengthBefore * 99 / 100) {
                textIn = Clock::now();
                textWatch.stop();
            }
        });
        textWatch.start();
    }
    QObject* view = root->property("editor").value<QObject*>();
    auto* controller = view ? view->property("controller").value<EditorController*>() : nullptr;
    constexpr int keys = 200;
    std::vector<Clock::time_point> sent;
    std::vector<double> handling;
    QTimer typist;
    typist.setInterval(40);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (int(sent.size()) == keys) {
            typist.stop();
            QTimer::singleShot(300, &app, &QCoreApplication::quit);
            return;
        }
        const char letters[] = "the quick brown fox jumps over a lazy dog ";
        const QChar c = QLatin1Char(letters[sent.size() % (sizeof(letters) - 1)]);
        const int key = c == u' ' ? Qt::Key_Space : Qt::Key_A + (c.unicode() - 'a');
        const Clock::time_point start = Clock::now();
        sent.push_back(start);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &press);
        QGuiApplication::sendEvent(window, &release);
        handling.push_back(milliseconds(Clock::now() - start));
    });
    // Once the window is up: the caret into the middle block (or the middle of the
    // long text), then type.
    QTimer::singleShot(bigText == BigText::none ? 1500 : 3000, [&] {
        if (controller)
            controller->focusBlock(target, bigText == BigText::none ? -1 : caret);
        else if (bigText != BigText::none)
            root->property("field").value<QObject*>()->setProperty("cursorPosition", caret);
        QTimer::singleShot(500, [&] { typist.start(); });
    });
    app.exec();

    // Per key: the frame that showed it (the first to start after the key), how long
    // that frame took from synchronising to being on screen, and the wait from the
    // key to it being on screen. A frame taking longer than a refresh is dropped.
    constexpr double refreshMs = 1000.0 / 60.0;
    std::vector<double> latency;
    std::vector<double> frameWork;
    int dropped = 0;
    int keysWithAFrame = 0;
    for (const Clock::time_point key : sent) {
        const std::optional<FrameClock::Frame> frame = frames.firstFrameAfter(key);
        if (!frame)
            continue;
        ++keysWithAFrame;
        latency.push_back(milliseconds(frame->shown - key));
        frameWork.push_back(milliseconds(frame->shown - frame->start));
        if (frameWork.back() > refreshMs)
            ++dropped;
    }
    const qsizetype typed
        = baseline ? keys : f.state->openDocument()->blocks[f.target].content.size() - lengthBefore;
    std::printf("keys typed: %d, characters stored: %lld\n", int(sent.size()), qint64(typed));
    if (bigText != BigText::none) {
        const std::optional<FrameClock::Frame> frame = frames.firstFrameAfter(textIn);
        if (textIn == Clock::time_point {} || !frame)
            std::printf("the long text was never shown\n");
        else
            std::printf("window made to the first frame showing the long text: %.0f ms\n",
                milliseconds(frame->shown - created));
    }
    std::printf("GUI thread per key (ms): median %.2f, p99 %.2f, max %.2f\n", percentile(handling, 0.5),
        percentile(handling, 0.99), percentile(handling, 1.0));
    std::printf("frame per key, synchronise to on screen (ms): median %.2f, p99 %.2f, max %.2f\n",
        percentile(frameWork, 0.5), percentile(frameWork, 0.99), percentile(frameWork, 1.0));
    std::printf("key to frame on screen (ms): median %.2f, p99 %.2f, max %.2f\n", percentile(latency, 0.5),
        percentile(latency, 0.99), percentile(latency, 1.0));
    std::printf("keys shown by a frame: %d of %d; frames over one refresh (%.1f ms): %d\n", keysWithAFrame,
        int(sent.size()), refreshMs, dropped);
    root.reset();
    Services::setInstances(nullptr, nullptr);
    fixtures.clear();
    return typed == keys ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    int blocks = 1000;
    int documents = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--text=paragraphs") == 0)
            bigText = BigText::paragraphs;
        else if (std::strcmp(argv[i], "--text=line") == 0)
            bigText = BigText::line;
        else if (std::strncmp(argv[i], "--blocks=", 9) == 0)
            blocks = std::max(2, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--documents=", 12) == 0)
            documents = std::max(1, std::atoi(argv[i] + 12));
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            return measureFrames(argc, argv, false, blocks, documents);
        if (std::strcmp(argv[i], "--frames-baseline") == 0)
            return measureFrames(argc, argv, true, blocks, documents);
    }
    // The state's save timer and the delayed focus need an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures.clear();
    return 0;
}
