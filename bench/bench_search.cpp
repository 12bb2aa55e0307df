// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quick switcher's search and find in the document.
//
//   switcherKeystroke  a key in the switcher over the heavy store (2,005 documents,
//                      about 55 MB): the GUI thread's CPU time per key (the hand-over
//                      of the query and the list, and taking the results in), and
//                      the time until the results are in the model (the search on
//                      its own thread included) as the measured time
//   searchHeavy        the search itself, as the worker thread runs it
//   findKeystroke2MB   a key in the find field over a 2 MB block (2,000,000
//                      characters in 5,000 paragraphs): all of it on the GUI thread
//   findOpen2MB        opening the find bar over that block, which folds its text once
//   findNext2MB        Return or F3: the next match
//   keystrokeFindBar   a key into a body block of a 1,000-block document while the
//                      find bar is open, its deferred update of the matches included;
//   keystrokeReference the same key with no find bar, measured in the same run
//   keystroke2MBFindBar a key into the 2 MB block, held in pieces as the editor holds
//                      it while it shows it, with the find bar open (and its update);
//   keystroke2MBReference the same key with no find bar
//
// Run from the build folder: ./bench/tovra_bench_search

#include "AppEnvironment.h"
#include "AppState.h"
#include "DocumentSearch.h"
#include "EditorController.h"
#include "FindInDocument.h"
#include "IdText.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "StoreFixtures.h"
#include "Switcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>

namespace {

double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A state loaded from a store file holding these documents, as the app loads it.
struct Store {
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/tovra-bench-documents-XXXXXX")};
    std::unique_ptr<AppState> state;
    explicit Store(const QList<TovraDocument>& documents)
    {
        const QString path = dir.filePath(QStringLiteral("data.json"));
        if (StoreFile::write(path, encodeDocuments(documents)))
            std::abort();
        state = std::make_unique<AppState>(path);
        if (state->documents().size() != documents.size())
            std::abort();
    }
};

Store& heavy()
{
    static Store store(StoreFixtures::heavyStore());
    return store;
}

Store& longText()
{
    static Store store({StoreFixtures::longTextDocument()});
    return store;
}

// Keys a user types into the switcher: a word growing, then another.
const QStringList typed {QStringLiteral("t"), QStringLiteral("th"), QStringLiteral("the"),
    QStringLiteral("ther"), QStringLiteral("there"), QStringLiteral("there w"), QStringLiteral("there wo"),
    QStringLiteral("there wor")};

void BM_SwitcherKeystroke(benchmark::State& bench)
{
    Switcher switcher;
    switcher.setAppState(heavy().state.get());
    QEventLoop loop;
    QObject::connect(&switcher, &Switcher::settledChanged, &loop, [&] {
        if (switcher.settled())
            loop.quit();
    });
    if (!switcher.settled())
        loop.exec();
    qint64 keys = 0;
    double gui = 0;
    double worst = 0;
    for (auto _ : bench) {
        const QString query = typed[keys % typed.size()];
        ++keys;
        const auto start = std::chrono::steady_clock::now();
        const double cpu = threadCpuSeconds();
        switcher.setQuery(query);
        // Waits in the event loop (asleep, using no CPU) until the results are in.
        if (!switcher.settled())
            loop.exec();
        const double used = threadCpuSeconds() - cpu;
        gui += used;
        worst = std::max(worst, used);
        bench.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    bench.counters["gui_us"] = benchmark::Counter(gui * 1e6 / double(keys));
    bench.counters["gui_max_us"] = benchmark::Counter(worst * 1e6);
}
BENCHMARK(BM_SwitcherKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SearchHeavy(benchmark::State& bench)
{
    const QList<TovraDocument> documents = heavy().state->documents();
    qint64 keys = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(DocumentSearch::search(documents, typed[keys++ % typed.size()]));
}
BENCHMARK(BM_SearchHeavy)->Unit(benchmark::kMillisecond);

FindInDocument& longTextFinder()
{
    static FindInDocument find;
    static bool made = false;
    if (!made) {
        made = true;
        find.setAppState(longText().state.get());
        find.setDocumentID(idText(longText().state->documents().first().id));
        find.setActive(true);
    }
    return find;
}

void BM_FindKeystroke2MB(benchmark::State& bench)
{
    FindInDocument& find = longTextFinder();
    find.setQuery(QStringLiteral("warm"));
    qint64 keys = 0;
    int matches = 0;
    for (auto _ : bench) {
        find.setQuery(typed[keys++ % typed.size()]);
        matches = std::max(matches, find.count());
    }
    bench.counters["most_matches"] = matches;
}
BENCHMARK(BM_FindKeystroke2MB)->Unit(benchmark::kMillisecond);

// Opening the bar, which folds the text (the first key then costs what any other does).
void BM_FindOpen2MB(benchmark::State& bench)
{
    for (auto _ : bench) {
        FindInDocument find;
        find.setAppState(longText().state.get());
        find.setDocumentID(idText(longText().state->documents().first().id));
        find.setActive(true);
        bench.PauseTiming();
        find.setActive(false);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_FindOpen2MB)->Unit(benchmark::kMillisecond);

void BM_FindNext2MB(benchmark::State& bench)
{
    FindInDocument& find = longTextFinder();
    find.setQuery(QStringLiteral("the"));
    for (auto _ : bench)
        find.next();
    bench.counters["matches"] = find.count();
}
BENCHMARK(BM_FindNext2MB)->Unit(benchmark::kMicrosecond);

// A 1,000-block document (and nine others) with an empty body block in its middle.
struct Typing {
    std::unique_ptr<Store> store;
    std::unique_ptr<EditorController> editor;
    QString blockId;
    Typing()
    {
        QList<TovraDocument> documents = StoreFixtures::sizedStore(1000, 10);
        documents.first().blocks[500].type = BlockType::TextSmall;
        documents.first().blocks[500].content.clear();
        store = std::make_unique<Store>(documents);
        const TovraDocument* open = store->state->openDocument();
        editor = std::make_unique<EditorController>(store->state.get(), open->id);
        blockId = idText(open->blocks[500].id);
    }
};

Typing& typing()
{
    static Typing t;
    return t;
}

qint64 keysTyped = 0;

void typeKeys(benchmark::State& bench, FindInDocument* find)
{
    Typing& t = typing();
    for (auto _ : bench) {
        const QString text
            = QStringLiteral("A sentence that grows one key at a time ") + QString::number(++keysTyped);
        t.editor->handleTextChange(t.blockId, text, int(text.size()));
        // The find bar's update, which the next turn of the event loop runs, is in the
        // figure (called here: the queue of posted events grows without a loop, and
        // sending from it would measure the queue).
        if (find)
            find->refresh();
    }
    if (find)
        bench.counters["matches"] = find->count();
}

void BM_KeystrokeReference(benchmark::State& bench)
{
    typeKeys(bench, nullptr);
}

void BM_KeystrokeFindBar(benchmark::State& bench)
{
    FindInDocument find;
    find.setAppState(typing().store->state.get());
    find.setDocumentID(idText(typing().store->state->openDocument()->id));
    find.setActive(true);
    // "1" comes and goes in the typed block as its number grows.
    find.setQuery(bench.range(0) == 0 ? QStringLiteral("1") : QStringLiteral("the"));
    typeKeys(bench, &find);
}
// Interleaved, so the machine's load falls on both alike.
BENCHMARK(BM_KeystrokeReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeFindBar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeFindBar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 2 MB block as the editor holds it while it shows it: in pieces of about 32 KB
// cut at line feeds.
struct LongTyping {
    std::unique_ptr<Store> store {
        std::make_unique<Store>(QList<TovraDocument> {StoreFixtures::longTextDocument()})};
    std::unique_ptr<EditorController> editor;
    QString blockId;
    qsizetype piece = 0;
    LongTyping()
    {
        AppState& state = *store->state;
        TovraDocument document = state.documents().first();
        const QString text = document.blocks[1].content.toString();
        QList<BlockText::Piece> pieces;
        qsizetype from = 0;
        while (from < text.size()) {
            qsizetype cut = text.indexOf(u'\n', from + 32 * 1024);
            if (cut < 0)
                cut = text.size();
            pieces.append({text.mid(from, cut - from), cut < text.size() ? u'\n' : char16_t(0)});
            from = cut + 1;
        }
        document.blocks[1].content = BlockText::fromPieces(pieces);
        state.updateDocument(document);
        editor = std::make_unique<EditorController>(&state, document.id);
        blockId = idText(document.blocks[1].id);
        piece = pieces.size() / 2;
    }
};

LongTyping& longTyping()
{
    static LongTyping t;
    return t;
}

void typeLongKeys(benchmark::State& bench, FindInDocument* find)
{
    LongTyping& t = longTyping();
    for (auto _ : bench) {
        const BlockText& content = t.store->state->documents().first().blocks[1].content;
        const BlockText typed = content.withPiece(t.piece, content.pieces()[t.piece].text + u'x');
        t.editor->handleTextChange(t.blockId, typed, 0);
        if (find)
            find->refresh();
    }
    if (find)
        bench.counters["matches"] = find->count();
}

void BM_Keystroke2MBReference(benchmark::State& bench)
{
    typeLongKeys(bench, nullptr);
}

void BM_Keystroke2MBFindBar(benchmark::State& bench)
{
    FindInDocument find;
    find.setAppState(longTyping().store->state.get());
    find.setDocumentID(idText(longTyping().store->state->documents().first().id));
    find.setActive(true);
    find.setQuery(QStringLiteral("the"));
    typeLongKeys(bench, &find);
}
BENCHMARK(BM_Keystroke2MBReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke2MBFindBar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke2MBReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke2MBFindBar)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
