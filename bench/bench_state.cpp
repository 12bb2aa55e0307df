// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application state's budget: a keystroke in a 1,000-block document under 5 µs.
// Every benchmark takes the open document's blocks (100, 1,000, 10,000) and the
// store's documents (1, 10, 100; the others of 50 blocks each) as its arguments.
//
//   keystroke      what the editor does per key: copy the open document, change one
//                  block's text (the copy's block list detaches) and hand it to
//                  updateDocument, which replaces the record and frees the old list
//   keystrokeViewHoldsBlocks
//                  the same while a view keeps the block list it shows and takes the
//                  new one afterwards, so the old list is freed there instead
//   update         updateDocument alone, timed by hand around the call
//   updateShared   updateDocument of an unchanged copy: the fixed cost of stamping,
//                  announcing, the title check and restarting the save timer
//   keystrokeInPlace
//                  the key made through editDocument on the stored record: no copy
//
// The open document is the first one of the store. The debounced save is a timer
// that never fires here (there is no event loop), so no write lands inside a
// measurement.

#include "AppEnvironment.h"
#include "AppState.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/tovra-bench-state-XXXXXX")};
    std::unique_ptr<AppState> state;
    int editedBlock = 0; // in the middle of the open document
};

// By blocks and documents; each kept for the whole run.
std::map<std::pair<int, int>, std::unique_ptr<Fixture>> fixtures;

Fixture& fixture(const benchmark::State& bench)
{
    const int blocks = int(bench.range(0));
    const int documents = int(bench.range(1));
    std::unique_ptr<Fixture>& made = fixtures[{blocks, documents}];
    if (made)
        return *made;
    made = std::make_unique<Fixture>();
    const QString path = made->dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(StoreFixtures::sizedStore(blocks, documents))))
        std::abort();
    made->state = std::make_unique<AppState>(path);
    if (!made->state->openDocument() || made->state->openDocument()->blocks.size() != blocks)
        std::abort();
    made->editedBlock = blocks / 2;
    return *made;
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"blocks", "documents"})->ArgsProduct({{100, 1000, 10000}, {1, 10, 100}});
    b->Unit(benchmark::kMicrosecond);
}

// The text the edited block holds after the n-th key.
QString textAfter(qint64 n)
{
    return QStringLiteral("A sentence that grows one key at a time ") + QString::number(n);
}

void BM_Keystroke(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    AppState& state = *f.state;
    qint64 n = 0;
    for (auto _ : bench) {
        TovraDocument copy = *state.openDocument();
        copy.blocks[f.editedBlock].content = textAfter(++n);
        state.updateDocument(std::move(copy));
    }
    if (state.openDocument()->blocks[f.editedBlock].content != textAfter(n))
        bench.SkipWithError("the edit did not land");
}
BENCHMARK(BM_Keystroke)->Apply(sizes);

// The same, while a view keeps the block list it shows (as a list model does) and
// takes the new one after the update.
void BM_KeystrokeViewHoldsBlocks(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    AppState& state = *f.state;
    QList<Block> shown = state.openDocument()->blocks;
    qint64 n = 0;
    for (auto _ : bench) {
        TovraDocument copy = *state.openDocument();
        copy.blocks[f.editedBlock].content = textAfter(++n);
        state.updateDocument(std::move(copy));
        shown = state.openDocument()->blocks;
    }
}
BENCHMARK(BM_KeystrokeViewHoldsBlocks)->Apply(sizes);

// Timed by hand around the call alone, so preparing the copy costs nothing here.
void BM_Update(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    AppState& state = *f.state;
    qint64 n = 0;
    for (auto _ : bench) {
        TovraDocument copy = *state.openDocument();
        copy.blocks[f.editedBlock].content = textAfter(++n);
        const auto start = std::chrono::steady_clock::now();
        state.updateDocument(std::move(copy));
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_Update)->Apply(sizes)->UseManualTime();

void BM_UpdateShared(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    AppState& state = *f.state;
    for (auto _ : bench)
        state.updateDocument(*state.openDocument());
}
BENCHMARK(BM_UpdateShared)->Apply(sizes);

// The keystroke made on the stored record: no copy of the block list at all.
void BM_KeystrokeInPlace(benchmark::State& bench)
{
    Fixture& f = fixture(bench);
    AppState& state = *f.state;
    const QUuid id = state.openDocument()->id;
    qint64 n = 0;
    for (auto _ : bench) {
        const QString text = textAfter(++n);
        state.editDocument(
            id, [&text, &f](TovraDocument& document) { document.blocks[f.editedBlock].content = text; });
    }
    if (state.openDocument()->blocks[f.editedBlock].content != textAfter(n))
        bench.SkipWithError("the edit did not land");
}
BENCHMARK(BM_KeystrokeInPlace)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    // The state's save timer needs an application object, though it never fires here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Gone while the application object still exists; their pending saves are dropped.
    fixtures.clear();
    return 0;
}
