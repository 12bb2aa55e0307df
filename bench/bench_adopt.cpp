// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a list merged with another machine's version of the store costs the GUI
// thread when it becomes the state: at most 2 ms for the heavy store (2,005
// documents) whose open document is 1,000 blocks long, with 10 changed blocks, while
// the editor's block model shows the open document and the tasks panel, the document
// list, the merge marks and the notice follow along (no window: their models only).
//
//   adopt          10 blocks of theirs: 5 in the open document, spread over it, and
//                  5 in other documents (two work documents, three sparks)
//   adoptConflicts the same, 2 of the open document's changes being conflicts (their
//                  block after ours, marked)
//   adoptSinceKey  adoptMergedDocumentsSince with the copy the merge took, one key
//                  having been typed into the open document since: that document's
//                  edits are carried onto the merged list first
//
// Each iteration adopts the changed list, timed (wall time, and the GUI thread's CPU
// time as the counter gui_cpu_us), then gives the state back its list, untimed; each
// adoption's save is waited for outside the measurement, so the writer thread is idle
// whenever one starts; so each runs a fixed 300 iterations, which take about half a
// minute of writing.

#include "AppEnvironment.h"
#include "AppNotices.h"
#include "AppState.h"
#include "DocumentListModel.h"
#include "EditorController.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "TasksPanelController.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/tovra-bench-adopt-XXXXXX")};
    std::unique_ptr<AppState> state;
    std::unique_ptr<EditorController> editor;
    std::unique_ptr<TasksPanelController> panel;
    std::unique_ptr<DocumentListModel> list;
};

std::unique_ptr<Fixture> made;

Fixture& fixture()
{
    if (made)
        return *made;
    made = std::make_unique<Fixture>();
    QList<TovraDocument> store = StoreFixtures::heavyStore();
    for (TovraDocument& document : store) {
        if (document.space == Space::work) {
            document.blocks = StoreFixtures::longDocument(1000).blocks;
            break;
        }
    }
    const QString path = made->dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(store)))
        std::abort();
    made->state = std::make_unique<AppState>(path);
    const TovraDocument* open = made->state->openDocument();
    if (!open || open->blocks.size() != 1000 || made->state->documents().size() != 2005)
        std::abort();
    [[maybe_unused]] AppNotices* notices = AppNotices::of(made->state.get());
    made->editor = std::make_unique<EditorController>(made->state.get(), open->id);
    made->panel = std::make_unique<TasksPanelController>();
    made->panel->setAppState(made->state.get());
    made->list = std::make_unique<DocumentListModel>();
    made->list->setAppState(made->state.get());
    return *made;
}

double threadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The list with theirs: text blocks of the open document and of other documents
// changed, `conflicts` of the open document's as pairs.
QList<TovraDocument> theirs(const AppState& state, int conflicts, QList<StoreMerge::Conflict>& pairs)
{
    QList<TovraDocument> documents = state.documents();
    const int open = state.indexOfDocument(*state.openDocumentID());
    TovraDocument& document = documents[open];
    int changed = 0;
    for (int index = 100; changed < 5 && index < document.blocks.size(); index += 150) {
        if (document.blocks[index].type == BlockType::Image)
            continue;
        document.blocks[index].content = QStringLiteral("Their words, from the other machine");
        if (changed < conflicts) {
            Block copy = Block::make(BlockType::TextSmall);
            copy.content = QStringLiteral("Their version of it");
            document.blocks.insert(index + 1, copy);
            pairs.append({document.id, document.blocks[index].id, copy.id});
        }
        ++changed;
    }
    document.updatedAt = state.now();
    int works = 0;
    int sparks = 0;
    for (qsizetype i = 0; i < documents.size() && (works < 2 || sparks < 3); ++i) {
        TovraDocument& other = documents[i];
        const bool work = other.space == Space::work && i != open;
        if ((work && works < 2) || (other.space == Space::ideas && sparks < 3)) {
            other.blocks.last().content = QStringLiteral("Theirs");
            other.updatedAt = state.now();
            (work ? works : sparks)++;
        }
    }
    return documents;
}

void adoptTimed(benchmark::State& bench, int conflicts, bool keySince = false)
{
    Fixture& f = fixture();
    const QList<TovraDocument> ours = f.state->documents();
    QList<StoreMerge::Conflict> pairs;
    const QList<TovraDocument> merged = theirs(*f.state, conflicts, pairs);
    QSignalSpy saved(f.state.get(), &AppState::saved);
    int rowSignals = 0;
    const auto count = [&rowSignals] { ++rowSignals; };
    QObject::connect(f.editor->blocks(), &QAbstractItemModel::dataChanged, count);
    QObject::connect(f.editor->blocks(), &QAbstractItemModel::rowsInserted, count);
    QObject::connect(f.editor->blocks(), &QAbstractItemModel::modelReset,
        [&bench] { bench.SkipWithError("the block model was reset"); });
    double cpu = 0;
    for (auto _ : bench) {
        rowSignals = 0;
        const TovraDocument* open = f.state->openDocument();
        if (keySince)
            f.state->editBlockContent(open->id, 50, open->blocks[50].content.toString() + u'k');
        const double cpuBefore = threadCpuMicroseconds();
        const auto start = std::chrono::steady_clock::now();
        if (keySince)
            f.state->adoptMergedDocumentsSince(merged, pairs, ours);
        else
            f.state->adoptMergedDocuments(merged, pairs);
        const auto end = std::chrono::steady_clock::now();
        cpu += threadCpuMicroseconds() - cpuBefore;
        bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!saved.wait(10000))
            bench.SkipWithError("no save");
        // Five rows changed (a conflict also inserts and marks two rows), and the key
        // typed since counts one more.
        if (rowSignals != 5 + 3 * conflicts + (keySince ? 1 : 0))
            bench.SkipWithError("the open document did not follow as row changes");
        f.state->adoptMergedDocuments(ours, {});
        if (!saved.wait(10000))
            bench.SkipWithError("no save");
    }
    bench.counters["gui_cpu_us"] = benchmark::Counter(cpu / double(bench.iterations()));
    QObject::disconnect(f.editor->blocks(), nullptr, nullptr, nullptr);
}

void BM_Adopt(benchmark::State& bench)
{
    adoptTimed(bench, 0);
}
BENCHMARK(BM_Adopt)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_AdoptConflicts(benchmark::State& bench)
{
    adoptTimed(bench, 2);
}
BENCHMARK(BM_AdoptConflicts)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_AdoptSinceKey(benchmark::State& bench)
{
    adoptTimed(bench, 0, true);
}
BENCHMARK(BM_AdoptSinceKey)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.reset();
    return 0;
}
