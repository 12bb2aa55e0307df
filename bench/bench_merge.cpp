// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three-way merge of the heavy store (2,005 documents, 10 pictures of 4 MB) with
// another machine's version, as the writer's thread runs it: budget 30 ms.
//
// Every list comes from a store file, read as the app reads it, so that nothing is
// shared by accident: base is the heavy store loaded from its file; ours is base, as
// the app holds it, with its own edits (sharing every record it did not change, as the
// app's list shares with what it last read or wrote); theirs is loaded from a second
// file, written by "another machine", and shares nothing with either.
//
//   theirs10         theirs changed 10 blocks spread over the documents (the five long
//                    ones and sparks), ours is base; a document theirs changed has a
//                    later updatedAt, which tells it from base's at once
//   theirs10Sparks   theirs changed 10 sparks only, ours is base: the long documents,
//                    pictures and all, are unchanged on both sides and compared in
//                    full (their pictures byte for byte, as theirs' do not share with
//                    base's), the most a merge compares
//   both10           ours changed 10 other blocks as well, five of them in the same
//                    long documents as theirs (those are merged block by block)
//   both10Conflict   the same, and both changed one more block of a long document
//                    differently
//   history100/…     the writer's whole check: choosing the base from a history of
//                    100 versions (MergeBases), then the merge. The history is base
//                    as loaded, then 35 saves 10 minutes apart, 32 versions read from
//                    other machines' files, 32 saves in a row, each editing one more
//                    spark (not one theirs changed); ours is the last, with the edits
//                    of theirs10 (kind 0) or both10 (kind 2). Theirs descends from
//                    base, so base is the one picked (base_age: how many versions are
//                    newer) and the 99 others are weighed by what they do not share;
//                    pick_ms is the choosing alone
//   compareFiles     reference, measured in the same run: comparing two equal copies of
//                    the store file's bytes (54 MB) with memcmp
//   ...Spilled       the same merges with the pictures' text moved to the spill file
//                    beside the store, as the app keeps large pictures soon after a
//                    load (registered last: from then on every large picture goes there)
//
// Run from the build folder: ./bench/tovra_bench_merge (medians of 15 repetitions).

#include "AppEnvironment.h"
#include "MergeBases.h"
#include "PictureSpill.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "StoreMerge.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-merge-XXXXXX"));
    return dir;
}

QList<TovraDocument> loaded(const QString& name, const QByteArray& json)
{
    const QString path = folder().filePath(name);
    if (StoreFile::write(path, json))
        std::abort();
    StoreFile::LoadResult result = StoreFile::load(path);
    if (result.status != StoreFile::LoadResult::Status::loaded)
        std::abort();
    return std::move(result.documents);
}

// Which block of which document the n-th of ten edits on one side changes: the first
// five one each in the long documents (0 to 4), the others in sparks spread over the
// list. `side` 0 and 1 pick different blocks and sparks.
std::pair<int, int> editedBlock(int n, int side)
{
    if (n < 5)
        return {n, 11 + 37 * n + 5 * side}; // text blocks, never a picture (50, 150)
    return {5 + 397 * (n - 5) + 200 * side, 0};
}

void edit(QList<TovraDocument>& documents, std::pair<int, int> at, const QString& text)
{
    Block& block = documents[at.first].blocks[at.second];
    block.content = block.content.toString() + text;
    documents[at.first].updatedAt = documents[at.first].updatedAt.value_or(0) + 60;
}

struct Case {
    QList<TovraDocument> base;
    QList<TovraDocument> ours;
    QList<TovraDocument> theirs;
};

enum Kind { theirsOnly, theirsSparks, both, bothWithConflict };
constexpr int spilled = 10; // added to a kind

const QByteArray& heavyJson()
{
    static const QByteArray json = encodeDocuments(StoreFixtures::heavyStore());
    return json;
}

// One case at a time: each holds two loaded copies of the heavy store.
const Case& fixture(int kind)
{
    static int current = -1;
    static Case c;
    if (kind == current)
        return c;
    c = {};
    current = kind;
    if (kind >= spilled)
        PictureSpill::setFolder(folder().path());
    c.base = loaded(QStringLiteral("base.json"), heavyJson());
    // Theirs: written by another machine from the same base.
    QList<TovraDocument> other = loaded(QStringLiteral("other.json"), heavyJson());
    for (int n = 0; n < 10; ++n) {
        const bool spark = kind % spilled == theirsSparks;
        edit(other, spark ? editedBlock(5 + n / 2, n % 2) : editedBlock(n, 1),
            QStringLiteral(" (from the laptop)"));
    }
    c.ours = c.base;
    if (kind % spilled >= both) {
        for (int n = 0; n < 10; ++n)
            edit(c.ours, editedBlock(n, 0), QStringLiteral(" (typed here)"));
    }
    if (kind % spilled == bothWithConflict) {
        edit(c.ours, {2, 101}, QStringLiteral(" here"));
        edit(other, {2, 101}, QStringLiteral(" there"));
    }
    const QByteArray theirJson = encodeDocuments(other);
    other.clear();
    c.theirs = loaded(QStringLiteral("theirs.json"), theirJson);
    PictureSpill::finishPending();
    return c;
}

void BM_Merge(benchmark::State& state)
{
    const Case& c = fixture(int(state.range(0)));
    qsizetype conflicts = 0;
    for (auto _ : state) {
        StoreMerge::Result result = StoreMerge::merge(c.base, c.ours, c.theirs);
        conflicts = result.conflicts.size();
        if (!result.tookTheirs)
            state.SkipWithError("nothing was merged");
        state.PauseTiming(); // letting go of the result is no part of the merge
        result = {};
        state.ResumeTiming();
    }
    state.counters["conflicts"] = double(conflicts);
    state.counters["documents"] = double(c.base.size());
}

struct History {
    QList<TovraDocument> ours;
    std::unique_ptr<MergeBases> bases;
};

const History& history(int kind)
{
    static int current = -1;
    static History h;
    if (kind == current)
        return h;
    const Case& c = fixture(kind);
    current = kind;
    h = {};
    h.bases = std::make_unique<MergeBases>(c.base);
    QList<TovraDocument> list = c.base;
    int spark = 0;
    const auto editSpark = [&] { edit(list, {8 + 3 * spark++, 0}, QStringLiteral(" (typed here)")); };
    qint64 now = 0;
    for (int i = 0; i < MergeBases::spacedWritten; ++i) {
        editSpark();
        h.bases->wrote(list, now += MergeBases::spacingMs);
    }
    for (int i = 0; i < MergeBases::recentRead; ++i) {
        editSpark();
        const QByteArray json = encodeDocuments(list);
        list = decodeDocuments(json).value();
        h.bases->read(list);
        // The state then holds what was read.
        list = h.bases->versions().last();
    }
    for (int i = 0; i < MergeBases::recentWritten; ++i) {
        editSpark();
        if (i == MergeBases::recentWritten - 1 && kind % spilled >= both) {
            for (int n = 0; n < 10; ++n)
                edit(list, editedBlock(n, 0), QStringLiteral(" (typed here)"));
        }
        h.bases->wrote(list, now += 1000);
    }
    if (h.bases->versions().size() != MergeBases::maxVersions)
        std::abort();
    h.ours = list;
    PictureSpill::finishPending();
    return h;
}

void BM_PickAndMerge(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const History& h = history(kind);
    const Case& c = fixture(kind);
    const QList<QList<TovraDocument>> versions = h.bases->versions();
    qsizetype conflicts = 0;
    qsizetype age = -1;
    qint64 pickNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<TovraDocument> base = h.bases->baseFor(c.theirs);
        pickNs += timer.nsecsElapsed();
        StoreMerge::Result result = StoreMerge::merge(base, h.ours, c.theirs);
        conflicts = result.conflicts.size();
        if (!result.tookTheirs)
            state.SkipWithError("nothing was merged");
        state.PauseTiming();
        for (qsizetype i = 0; i < versions.size(); ++i) {
            if (versions[i].constData() == base.constData())
                age = versions.size() - 1 - i;
        }
        result = {};
        state.ResumeTiming();
    }
    state.counters["conflicts"] = double(conflicts);
    state.counters["base_age"] = double(age);
    state.counters["pick_ms"] = double(pickNs) / 1e6 / double(state.iterations());
}

void BM_CompareFiles(benchmark::State& state)
{
    const QByteArray& json = heavyJson();
    static const QByteArray copy(json.constData(), json.size());
    for (auto _ : state) {
        const bool same = std::memcmp(json.constData(), copy.constData(), size_t(json.size())) == 0;
        benchmark::DoNotOptimize(same);
    }
    state.counters["json_MB"] = double(json.size()) / (1 << 20);
}

void rounds(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_CompareFiles)->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(theirsOnly)->Name("theirs10")->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(theirsSparks)->Name("theirs10Sparks")->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(both)->Name("both10")->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(bothWithConflict)->Name("both10Conflict")->Apply(rounds);
BENCHMARK(BM_PickAndMerge)->Arg(theirsOnly)->Name("history100/theirs10")->Apply(rounds);
BENCHMARK(BM_PickAndMerge)->Arg(both)->Name("history100/both10")->Apply(rounds);
BENCHMARK(BM_CompareFiles)->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(spilled + theirsOnly)->Name("theirs10Spilled")->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(spilled + theirsSparks)->Name("theirs10SparksSpilled")->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(spilled + both)->Name("both10Spilled")->Apply(rounds);
BENCHMARK(BM_Merge)->Arg(spilled + bothWithConflict)->Name("both10ConflictSpilled")->Apply(rounds);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!folder().isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
