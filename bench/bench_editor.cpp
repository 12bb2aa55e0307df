// The editor's keystroke budget: under 20 µs per key on a 1,000-block document.
//
//   keystroke        one key into a body block in the middle of the document: the
//                    editor's text change handler (copy of the open document, the
//                    changed block, the shortcut and line-break checks), updateDocument,
//                    and the block model applying the new copy as one dataChanged
//   keystrokeAtEnd   the same in the last block, where a scan from the top is longest
//   unchangedText    the field reporting the text it already holds: nothing is written
//   split            a line break: one block split in two, one row inserted (the
//                    inserted block is removed again outside the measurement)
//
// The debounced save is a timer that never fires here (there is no event loop), so no
// write lands inside a measurement.

#include "AppState.h"
#include "BlockListModel.h"
#include "EditorController.h"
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
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/tovra-bench-editor-XXXXXX") };
    std::unique_ptr<AppState> state;
    std::unique_ptr<EditorController> editor;
};

std::unique_ptr<Fixture> theFixture;

Fixture& fixture()
{
    if (theFixture)
        return *theFixture;
    theFixture = std::make_unique<Fixture>();
    TovraDocument document = StoreFixtures::longDocument(blockCount);
    // Text blocks to type into: one in the middle and the last one.
    for (int index : { blockCount / 2, blockCount - 1 }) {
        document.blocks[index].type = BlockType::textSmall;
        document.blocks[index].content.clear();
    }
    const QString path = theFixture->dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments({ document })))
        std::abort();
    theFixture->state = std::make_unique<AppState>(path);
    const TovraDocument* open = theFixture->state->openDocument();
    if (!open || open->blocks.size() != blockCount)
        std::abort();
    theFixture->editor = std::make_unique<EditorController>(theFixture->state.get(), open->id);
    if (theFixture->editor->blockCount() != blockCount)
        std::abort();
    return *theFixture;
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
    Fixture& f = fixture();
    const QString blockId = idText(f.state->openDocument()->blocks[index].id);
    int changes = 0;
    QObject::connect(f.editor->blocks(), &QAbstractItemModel::dataChanged, f.editor.get(), [&changes] { ++changes; });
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

void BM_Keystroke(benchmark::State& bench) { typeInto(bench, blockCount / 2); }
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeAtEnd(benchmark::State& bench) { typeInto(bench, blockCount - 1); }
BENCHMARK(BM_KeystrokeAtEnd)->Unit(benchmark::kMicrosecond);

void BM_UnchangedText(benchmark::State& bench)
{
    Fixture& f = fixture();
    const Block& block = f.state->openDocument()->blocks[blockCount / 2];
    const QString blockId = idText(block.id);
    const QString text = block.content;
    for (auto _ : bench)
        f.editor->handleTextChange(blockId, text, int(text.size()));
}
BENCHMARK(BM_UnchangedText)->Unit(benchmark::kMicrosecond);

void BM_Split(benchmark::State& bench)
{
    Fixture& f = fixture();
    const int index = blockCount / 2;
    const QString blockId = idText(f.state->openDocument()->blocks[index].id);
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        f.editor->handleTextChange(blockId, QStringLiteral("Before\nafter"), 7);
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Back to one block for the next round, outside the measurement.
        TovraDocument copy = *f.state->openDocument();
        copy.blocks.removeAt(index + 1);
        copy.blocks[index].content.clear();
        f.state->updateDocument(copy);
    }
    if (f.editor->blockCount() != blockCount)
        bench.SkipWithError("the split was not undone");
}
BENCHMARK(BM_Split)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The state's save timer and the delayed focus need an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theFixture.reset();
    return 0;
}
