// The application state's budget: a keystroke in a 1,000-block document under 20 µs.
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
// The store is the typical one with its first work document swapped for a long one,
// which is the document open at start. The debounced save is a timer that never fires
// here (there is no event loop), so no write lands inside a measurement.

#include "AppState.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int blockCount = 1000;

struct Fixture {
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/tovra-bench-state-XXXXXX")};
    std::unique_ptr<AppState> state;
};

std::unique_ptr<Fixture> theFixture;

Fixture& fixture()
{
    if (theFixture)
        return *theFixture;
    theFixture = std::make_unique<Fixture>();
    QList<TovraDocument> documents = StoreFixtures::typicalStore();
    for (TovraDocument& document : documents) {
        if (document.space == Space::work) {
            const Timestamp createdAt = document.createdAt;
            document = StoreFixtures::longDocument(blockCount);
            document.createdAt = createdAt;
            break;
        }
    }
    const QString path = theFixture->dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(documents)))
        std::abort();
    theFixture->state = std::make_unique<AppState>(path);
    if (!theFixture->state->openDocument() || theFixture->state->openDocument()->blocks.size() != blockCount)
        std::abort();
    return *theFixture;
}

// Which block the keys go into, and the text it holds after the n-th key.
constexpr int editedBlock = blockCount / 2;
QString textAfter(qint64 n)
{
    return QStringLiteral("A sentence that grows one key at a time ") + QString::number(n);
}

void BM_Keystroke(benchmark::State& bench)
{
    AppState& state = *fixture().state;
    qint64 n = 0;
    for (auto _ : bench) {
        TovraDocument copy = *state.openDocument();
        copy.blocks[editedBlock].content = textAfter(++n);
        state.updateDocument(std::move(copy));
    }
    if (state.openDocument()->blocks[editedBlock].content != textAfter(n))
        bench.SkipWithError("the edit did not land");
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

// The same, while a view keeps the block list it shows (as a list model does) and
// takes the new one after the update.
void BM_KeystrokeViewHoldsBlocks(benchmark::State& bench)
{
    AppState& state = *fixture().state;
    QList<Block> shown = state.openDocument()->blocks;
    qint64 n = 0;
    for (auto _ : bench) {
        TovraDocument copy = *state.openDocument();
        copy.blocks[editedBlock].content = textAfter(++n);
        state.updateDocument(std::move(copy));
        shown = state.openDocument()->blocks;
    }
}
BENCHMARK(BM_KeystrokeViewHoldsBlocks)->Unit(benchmark::kMicrosecond);

// Timed by hand around the call alone, so preparing the copy costs nothing here.
void BM_Update(benchmark::State& bench)
{
    AppState& state = *fixture().state;
    qint64 n = 0;
    for (auto _ : bench) {
        TovraDocument copy = *state.openDocument();
        copy.blocks[editedBlock].content = textAfter(++n);
        const auto start = std::chrono::steady_clock::now();
        state.updateDocument(std::move(copy));
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_Update)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_UpdateShared(benchmark::State& bench)
{
    AppState& state = *fixture().state;
    for (auto _ : bench)
        state.updateDocument(*state.openDocument());
}
BENCHMARK(BM_UpdateShared)->Unit(benchmark::kMicrosecond);

// The keystroke made on the stored record: no copy of the block list at all.
void BM_KeystrokeInPlace(benchmark::State& bench)
{
    AppState& state = *fixture().state;
    const QUuid id = state.openDocument()->id;
    qint64 n = 0;
    for (auto _ : bench) {
        const QString text = textAfter(++n);
        state.editDocument(
            id, [&text](TovraDocument& document) { document.blocks[editedBlock].content = text; });
    }
    if (state.openDocument()->blocks[editedBlock].content != textAfter(n))
        bench.SkipWithError("the edit did not land");
}
BENCHMARK(BM_KeystrokeInPlace)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The state's save timer needs an application object, though it never fires here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Gone while the application object still exists; its pending save is dropped.
    theFixture.reset();
    return 0;
}
