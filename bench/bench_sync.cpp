// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Another machine's version of the heavy store (2,005 documents, about 55 MB) comes
// in while the app has it open: a sync engine renames a copy with 10 blocks changed
// over data.json (source:0), or leaves it beside the store as its conflict copy
// data.sync-conflict-….json (source:1). Timed from that rename until the merged list
// is the state:
//
//   total_ms    the rename until the state adopted the merge: the watcher's
//               debounce (StoreWatcher::debounceMs), the writer reading and merging
//               their file, the hand-over to the GUI thread and the adoption
//   read_ms     the writer's thread reading and decoding their file
//   merge_ms    the writer's thread merging it with the state's list
//   gui_ms      the GUI thread's time to take the result in: AppState adopting the
//               list (no editor or other view is connected here) and telling the
//               writer, which then saves the merged list on its own thread
//
// Each counter is the median of the iterations; the saves that follow each adoption
// are done before the next rename. Runs the app's allocator and environment.

#include "AppEnvironment.h"
#include "AppState.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "StoreSync.h"
#include "StoreWatcher.h"
#include "StoreWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop until `done` or the time is up; false when it is up.
template <typename Done> bool spinUntil(Done done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The state's list with ten blocks of the work documents given new text.
QList<TovraDocument> theirVersion(const QList<TovraDocument>& documents, int round)
{
    QList<TovraDocument> theirs = documents;
    int changed = 0;
    for (TovraDocument& document : theirs) {
        if (document.space != Space::work || changed == 10)
            continue;
        for (int index : {20, 120}) {
            if (index < document.blocks.size() && changed < 10) {
                document.blocks[index].content
                    = QStringLiteral("Written on the other machine, round %1, block %2")
                          .arg(round)
                          .arg(index);
                document.updatedAt = document.updatedAt.value_or(document.createdAt) + 1;
                ++changed;
            }
        }
    }
    if (changed != 10)
        std::abort();
    return theirs;
}

void BM_MergeAnotherMachinesVersion(benchmark::State& bench)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-sync-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("data.json"));
    if (StoreFile::write(path, encodeDocuments(StoreFixtures::heavyStore())))
        std::abort();
    AppState state(path);
    StoreWriter& writer = state.storeWriter();
    StoreSync& sync = state.storeSync();
    if (!spinUntil([&] { return writer.isIdle(); }))
        std::abort();

    std::vector<double> total, read, merge, gui;
    int round = 0;
    int adopted = 0;
    QObject::connect(&sync, &StoreSync::adopted, [&] { ++adopted; });
    for (auto _ : bench) {
        ++round;
        const QByteArray bytes = encodeDocuments(theirVersion(state.documents(), round));
        const QString incoming = dir.filePath(QStringLiteral(".incoming"));
        if (StoreFile::write(incoming, bytes))
            std::abort();
        const int before = adopted;
        QElapsedTimer timer;
        timer.start();
        const QString target = bench.range(0) == 0
            ? path
            : dir.filePath(QStringLiteral("data.sync-conflict-20270103-%1-ABCDEF7.json").arg(100000 + round));
        if (::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(target).constData()) != 0)
            std::abort();
        if (!spinUntil([&] { return adopted > before; })) {
            bench.SkipWithError("nothing was adopted: the merge took nothing of theirs");
            return;
        }
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        bench.SetIterationTime(elapsed / 1e3);
        const StoreSync::HandOverTimes times = sync.lastHandOver();
        total.push_back(elapsed);
        read.push_back(double(times.readNs) / 1e6);
        merge.push_back(double(times.mergeNs) / 1e6);
        gui.push_back(double(times.adoptNs) / 1e6);

        // The merged list's save, and the look at the folder that it causes, are done
        // before the next round.
        bench.PauseTiming();
        QElapsedTimer settle;
        settle.start();
        if (!spinUntil([&] { return settle.elapsed() > 3 * StoreWatcher::debounceMs && writer.isIdle(); }))
            std::abort();
        bench.ResumeTiming();
    }
    bench.counters["total_ms"] = median(total);
    bench.counters["read_ms"] = median(read);
    bench.counters["merge_ms"] = median(merge);
    bench.counters["gui_ms"] = median(gui);
    bench.counters["gui_max_ms"] = *std::max_element(gui.begin(), gui.end());
}
BENCHMARK(BM_MergeAnotherMachinesVersion)
    ->ArgName("source")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    QCoreApplication app(argc, argv);
    // Each round's conflict copy is named in the log as it is moved aside.
    QLoggingCategory::setFilterRules(QStringLiteral("tovra.state.info=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
