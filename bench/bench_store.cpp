// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The store file's budgets: loading the heavy store under 60 ms; a save costs the GUI
// thread at most 2 ms (a snapshot handed to the writer thread), and the writer's
// encoding plus writing stays under 25 ms, with its syncs beside it.
//
//   decode   decodeDocuments on text already in memory (padded as a load reads it)
//   load     StoreFile::load of the file: read plus decode (file in the page cache),
//            pictures kept in memory, into memory not touched yet (as the app's one
//            load at start)
//   load_spilling  the same as the app loads, with the file beside the store that
//            large pictures' text moves to after the load, on a thread of its own:
//            move_ms is that thread's time (registered last, since from then on every
//            large picture made goes there)
//   encode   encodeDocuments
//   write    StoreFile::write of text encoded beforehand, sync included; counters
//            split the phases
//   writer   what the writer thread does for one save (StoreFile::saveDocuments
//            with the identity it last wrote): the iteration time is all of it,
//            syncs included; counters split encoding, writing, the check of the
//            file it replaces, the exchange, and the syncs
//   gui      what one save costs the GUI thread: AppState::save (the snapshot and
//            the hand-over) plus taking in the writer's outcome later; the writer's
//            own time runs meanwhile and is not in this figure. Counters: the first
//            edit of the open document while the writer holds the snapshot (it
//            detaches the state's own copy of the list and the document's blocks),
//            beside the same edit when no save runs
//
// Arguments: 0 = typical store, 1 = heavy store. The files go to a temporary folder
// under $TMPDIR (or /tmp); on tmpfs the sync costs nothing and says nothing.

#include "AppEnvironment.h"
#include "AppState.h"
#include "PictureSpill.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "StoreWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/vfs.h>

namespace {

constexpr long tmpfsMagic = 0x01021994;

struct Fixture {
    QList<TovraDocument> documents;
    QByteArray json;
};

const Fixture& fixture(int64_t kind)
{
    static const Fixture typical = [] {
        Fixture f {StoreFixtures::typicalStore(), {}};
        f.json = encodeDocuments(f.documents);
        return f;
    }();
    if (kind == 0)
        return typical;
    static const Fixture heavy = [] {
        Fixture f {StoreFixtures::heavyStore(), {}};
        f.json = encodeDocuments(f.documents);
        return f;
    }();
    return heavy;
}

const char* label(int64_t kind)
{
    return kind == 0 ? "typical" : "heavy";
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-XXXXXX"));
    return dir;
}

void describe(benchmark::State& state, const Fixture& f)
{
    state.SetLabel(label(state.range(0)));
    state.counters["json_MB"] = double(f.json.size()) / (1 << 20);
    state.SetBytesProcessed(int64_t(state.iterations()) * f.json.size());
}

void BM_Decode(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    QByteArray input(f.json.size() + 64, Qt::Uninitialized);
    std::memcpy(input.data(), f.json.constData(), size_t(f.json.size()));
    input.resize(f.json.size());
    for (auto _ : state) {
        std::optional<QList<TovraDocument>> documents = decodeDocuments(input);
        if (!documents || documents->size() != f.documents.size())
            state.SkipWithError("decoding failed");
        state.PauseTiming(); // freeing the result is no part of a load
        documents.reset();
        state.ResumeTiming();
    }
    describe(state, f);
}

// The app loads its store once, into memory it has not touched yet: between loads
// the heap's free pages go back to the system, so each load faults its pages in as
// the app's does instead of reusing those of the load before.
void startCold()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void BM_Load(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    const QString path = folder().filePath(QStringLiteral("load-%1.json").arg(label(state.range(0))));
    if (StoreFile::write(path, f.json)) {
        state.SkipWithError("could not write the store");
        return;
    }
    for (auto _ : state) {
        StoreFile::LoadResult result = StoreFile::load(path);
        if (result.status != StoreFile::LoadResult::Status::loaded)
            state.SkipWithError("loading failed");
        state.PauseTiming();
        result = {};
        startCold();
        state.ResumeTiming();
    }
    describe(state, f);
}

void BM_LoadSpilling(benchmark::State& state)
{
    PictureSpill::setFolder(folder().path());
    const Fixture& f = fixture(state.range(0));
    const QString path = folder().filePath(QStringLiteral("load-%1.json").arg(label(state.range(0))));
    if (StoreFile::write(path, f.json)) {
        state.SkipWithError("could not write the store");
        return;
    }
    double moveMs = 0;
    for (auto _ : state) {
        StoreFile::LoadResult result = StoreFile::load(path);
        if (result.status != StoreFile::LoadResult::Status::loaded)
            state.SkipWithError("loading failed");
        state.PauseTiming();
        QElapsedTimer moving;
        moving.start();
        PictureSpill::finishPending();
        moveMs += double(moving.nsecsElapsed()) / 1e6;
        result = {};
        startCold();
        state.ResumeTiming();
    }
    describe(state, f);
    // The spill thread's work after the load, which nothing waits for.
    state.counters["move_ms"] = benchmark::Counter(moveMs, benchmark::Counter::kAvgIterations);
}

void BM_Encode(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    for (auto _ : state) {
        QByteArray json = encodeDocuments(f.documents);
        benchmark::DoNotOptimize(json.constData());
        state.PauseTiming();
        json = {};
        state.ResumeTiming();
    }
    describe(state, f);
}

void BM_Write(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    const QString path = folder().filePath(QStringLiteral("write-%1.json").arg(label(state.range(0))));
    double writeMs = 0, syncMs = 0, replaceMs = 0;
    for (auto _ : state) {
        StoreFile::WriteTimes times;
        if (StoreFile::write(path, f.json, &times))
            state.SkipWithError("writing failed");
        writeMs += times.writeNs / 1e6;
        syncMs += times.syncNs / 1e6;
        replaceMs += times.replaceNs / 1e6;
    }
    describe(state, f);
    state.counters["write_ms"] = benchmark::Counter(writeMs, benchmark::Counter::kAvgIterations);
    state.counters["sync_ms"] = benchmark::Counter(syncMs, benchmark::Counter::kAvgIterations);
    state.counters["rename_ms"] = benchmark::Counter(replaceMs, benchmark::Counter::kAvgIterations);
}

void BM_Writer(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    const QString path = folder().filePath(QStringLiteral("writer-%1.json").arg(label(state.range(0))));
    // Each run starts as the app does, from the file it read.
    if (StoreFile::write(path, f.json)) {
        state.SkipWithError("could not write the store");
        return;
    }
    std::optional<StoreFile::FileIdentity> known = StoreFile::load(path).identity;
    double encodeMs = 0, writeMs = 0, checkMs = 0, replaceMs = 0, syncMs = 0;
    for (auto _ : state) {
        StoreFile::WriteTimes times;
        StoreFile::SaveResult result = StoreFile::saveDocuments(path, f.documents, known, &times);
        if (result.error || result.externalCopy)
            state.SkipWithError("saving failed");
        known = result.identity;
        state.SetIterationTime(
            (times.encodeNs + times.writeNs + times.checkNs + times.replaceNs + times.syncNs) / 1e9);
        encodeMs += times.encodeNs / 1e6;
        writeMs += times.writeNs / 1e6;
        checkMs += times.checkNs / 1e6;
        replaceMs += times.replaceNs / 1e6;
        syncMs += times.syncNs / 1e6;
    }
    describe(state, f);
    state.counters["encode_ms"] = benchmark::Counter(encodeMs, benchmark::Counter::kAvgIterations);
    state.counters["write_ms"] = benchmark::Counter(writeMs, benchmark::Counter::kAvgIterations);
    state.counters["check_ms"] = benchmark::Counter(checkMs, benchmark::Counter::kAvgIterations);
    state.counters["exchange_ms"] = benchmark::Counter(replaceMs, benchmark::Counter::kAvgIterations);
    state.counters["sync_ms"] = benchmark::Counter(syncMs, benchmark::Counter::kAvgIterations);
}

void BM_GuiThreadSave(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    const QString path = folder().filePath(QStringLiteral("gui-%1.json").arg(label(state.range(0))));
    if (StoreFile::write(path, f.json)) {
        state.SkipWithError("could not write the store");
        return;
    }
    AppState appState(path);
    const QUuid open = appState.openDocument()->id;
    const auto edit = [&](qint64 n) {
        appState.editDocument(open,
            [n](TovraDocument& document) { document.blocks[1].content = QStringLiteral("edit %1").arg(n); });
    };
    const auto waitForWriter = [&] {
        while (appState.isSaving())
            QThread::usleep(200);
    };
    QElapsedTimer timer;
    double editDuringSaveUs = 0, editUs = 0;
    qint64 n = 0;
    for (auto _ : state) {
        // save() returns at once; the outcome arrives later through the event loop.
        timer.start();
        appState.save();
        qint64 guiNs = timer.nsecsElapsed();

        timer.start();
        edit(++n);
        editDuringSaveUs += timer.nsecsElapsed() / 1e3;

        waitForWriter();
        timer.start();
        QCoreApplication::sendPostedEvents();
        guiNs += timer.nsecsElapsed();
        state.SetIterationTime(guiNs / 1e9);

        // The same edit with no save running.
        timer.start();
        edit(++n);
        editUs += timer.nsecsElapsed() / 1e3;
    }
    appState.flushPendingSave();
    describe(state, f);
    state.counters["edit_during_save_us"]
        = benchmark::Counter(editDuringSaveUs, benchmark::Counter::kAvgIterations);
    state.counters["edit_us"] = benchmark::Counter(editUs, benchmark::Counter::kAvgIterations);
}

void stores(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Decode)->Apply(stores);
BENCHMARK(BM_Load)->Apply(stores);
BENCHMARK(BM_Encode)->Apply(stores);
BENCHMARK(BM_Write)->Apply(stores);
BENCHMARK(BM_Writer)->Apply(stores)->UseManualTime();
// Each iteration waits for a whole save, of which only microseconds are timed.
BENCHMARK(BM_GuiThreadSave)->Apply(stores)->UseManualTime()->Iterations(30);
// The spill file only grows while the process runs: a bounded number of loads.
BENCHMARK(BM_LoadSpilling)->Apply(stores)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    // The state's writer hands its outcomes over through the event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!folder().isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    struct statfs info { };
    if (::statfs(QFile::encodeName(folder().path()).constData(), &info) == 0 && info.f_type == tmpfsMagic)
        std::fprintf(
            stderr, "note: %s is on tmpfs; sync times are meaningless there\n", qPrintable(folder().path()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
