// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the Markdown export costs.
//
//   markdown     documentToMarkdown of a 1,000-block document without pictures: the
//                whole of "Copy as Markdown", on the GUI thread
//   app_export   "Export as Markdown…" on the heavy store's first document (two
//                pictures of 4 MB): the iteration time is the GUI thread's part (the
//                copy of the document and handing it to a pool thread); "total_ms" is
//                until every file is written and synced
//   store        MarkdownFiles::writeDocuments of the whole heavy store, as
//                tovra --export-markdown does after loading it
//
// The files go to a temporary folder under $TMPDIR (or /tmp); on tmpfs the syncs cost
// nothing and say nothing.

#include "AppActions.h"
#include "AppEnvironment.h"
#include "AppNotices.h"
#include "AppState.h"
#include "MarkdownDocument.h"
#include "MarkdownFiles.h"
#include "PomodoroTimer.h"
#include "Services.h"
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-XXXXXX"));
    return dir;
}

const QList<TovraDocument>& heavy()
{
    static const QList<TovraDocument> store = StoreFixtures::heavyStore();
    return store;
}

void BM_Markdown(benchmark::State& state)
{
    const TovraDocument document = StoreFixtures::longDocument(1000);
    qsizetype size = 0;
    for (auto _ : state) {
        const QString markdown = documentMarkdownText(document);
        size = markdown.size();
        benchmark::DoNotOptimize(markdown.constData());
    }
    state.counters["chars"] = double(size);
}

void BM_AppExport(benchmark::State& state)
{
    // The app's state holding the heavy store's first document, open.
    const QString storePath = folder().filePath(QStringLiteral("data.json"));
    if (StoreFile::writeDocuments(storePath, {heavy().first()})) {
        state.SkipWithError("cannot write the store");
        return;
    }
    AppState appState(storePath);
    PomodoroTimer timer;
    Services::setInstances(&appState, &timer);
    const QUrl target = QUrl::fromLocalFile(folder().filePath(QStringLiteral("Export.md")));
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const bool started = AppActions::exportAsMarkdown(target);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        QThreadPool::globalInstance()->waitForDone();
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        if (!started || AppNotices::of(&appState)->hasLastError()) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["total_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    Services::setInstances(nullptr, nullptr);
}

void BM_Store(benchmark::State& state)
{
    const QString out = folder().filePath(QStringLiteral("store"));
    QDir().mkpath(out);
    for (auto _ : state) {
        if (MarkdownFiles::writeDocuments(heavy(), out)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

BENCHMARK(BM_Markdown)->Unit(benchmark::kMicrosecond);
// The GUI thread's part is microseconds: a fixed count keeps the run from writing for minutes.
BENCHMARK(BM_AppExport)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    QCoreApplication application(argc, argv);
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
