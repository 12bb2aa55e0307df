// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What importing Markdown files costs. The heavy store is first exported as the app
// exports it (2,005 files, the pictures beside them), then:
//
//   command      every file imported as "tovra --import-markdown" does when the app
//                does not run: a state on an empty store, the files read, parsed and
//                their pictures read and checked, the documents stored and the store
//                written and synced. A space holds five documents; here the import's
//                limit is lifted, or it would stop at the fifth. Counters: the phases
//                in ms (read_ms: files, parse and pictures on the calling thread;
//                store_ms: into the state; write_ms: the save until it is on disk)
//   phases       the read step alone, taken apart once: reading the files' bytes,
//                parsing them without pictures, reading and checking the pictures
//   menu_large   "Import Markdown…" of one large file: /0 the heavy store's largest
//                (200 blocks and its pictures of 4 MB beside it), /1 10 MB of text in
//                50,000 blocks. The iteration time is until the document is stored
//                and open; gui_max_ms is the GUI thread's longest stretch of work
//                meanwhile (the longest turn of its event loop), gui_ms all of it
//
// The files go to a temporary folder under $TMPDIR (or /tmp); on tmpfs the syncs cost
// nothing and say nothing.

#include "AppEnvironment.h"
#include "AppState.h"
#include "MarkdownBlocks.h"
#include "MarkdownFiles.h"
#include "MarkdownImport.h"
#include "MarkdownImportBatch.h"
#include "MarkdownImporter.h"
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovra-bench-XXXXXX"));
    return dir;
}

// A PNG of about 4 MB that decodes: noise, which does not compress.
QByteArray fourMegabytePng()
{
    QImage image(1180, 1180, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The heavy store exported once; its Markdown files in store order. The fixture's
// pictures are random bytes of 4 MB, which no import takes for a picture: each is
// replaced by a PNG of the same size that decodes.
const QStringList& exported()
{
    static const QStringList files = [] {
        const QString out = folder().filePath(QStringLiteral("export"));
        QDir().mkpath(out);
        QList<TovraDocument> documents = StoreFixtures::heavyStore();
        const ImageData png = ImageData::fromBytes(fourMegabytePng());
        for (TovraDocument& document : documents) {
            for (Block& block : document.blocks) {
                if (block.imageData)
                    block.imageData = png;
            }
        }
        MarkdownFiles::Written written;
        if (MarkdownFiles::writeDocuments(documents, out, &written))
            return QStringList();
        QStringList markdown;
        for (const QString& file : std::as_const(written.files)) {
            if (file.endsWith(QLatin1String(".md")))
                markdown.append(file);
        }
        return markdown;
    }();
    return files;
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_Command(benchmark::State& state)
{
    const QStringList& files = exported();
    if (files.size() != 2005) {
        state.SkipWithError("the export did not write 2,005 files");
        return;
    }
    double readMs = 0, storeMs = 0, writeMs = 0;
    int round = 0;
    for (auto _ : state) {
        const QString storePath = folder().filePath(QStringLiteral("store-%1/data.json").arg(++round));
        QDir().mkpath(QFileInfo(storePath).absolutePath());
        QElapsedTimer clock;
        clock.start();
        AppState appState(storePath);
        MarkdownImportBatch::Read read
            = MarkdownImportBatch::read(files, appState.currentSpace(), INT_MAX, appState.now());
        readMs += msSince(clock);
        clock.restart();
        const MarkdownImportBatch::Outcome outcome
            = MarkdownImportBatch::store(appState, std::move(read), INT_MAX);
        storeMs += msSince(clock);
        clock.restart();
        appState.flushPendingSave();
        writeMs += msSince(clock);
        if (outcome.imported.size() != files.size()) {
            state.SkipWithError("not every file was imported");
            break;
        }
        QFile::remove(storePath);
    }
    state.counters["read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
    state.counters["store_ms"] = benchmark::Counter(storeMs, benchmark::Counter::kAvgIterations);
    state.counters["write_ms"] = benchmark::Counter(writeMs, benchmark::Counter::kAvgIterations);
}

void BM_Phases(benchmark::State& state)
{
    const QStringList& files = exported();
    double bytesMs = 0, parseMs = 0, picturesMs = 0;
    qint64 pictures = 0;
    static const QRegularExpression image(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    for (auto _ : state) {
        QList<QByteArray> texts;
        QElapsedTimer clock;
        clock.start();
        for (const QString& file : files) {
            QFile input(file);
            if (input.open(QIODevice::ReadOnly))
                texts.append(input.readAll());
        }
        bytesMs += msSince(clock);
        clock.restart();
        for (const QByteArray& text : std::as_const(texts))
            benchmark::DoNotOptimize(markdownToBlocks(text).size());
        parseMs += msSince(clock);
        clock.restart();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const int fd = ::open(QFile::encodeName(QFileInfo(files[i]).absolutePath()).constData(),
                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (const QRegularExpressionMatch& match : image.globalMatch(QString::fromUtf8(texts[i]))) {
                if (MarkdownImport::readPicture(fd, match.captured(1)))
                    ++pictures;
            }
            ::close(fd);
        }
        picturesMs += msSince(clock);
    }
    state.counters["bytes_ms"] = benchmark::Counter(bytesMs, benchmark::Counter::kAvgIterations);
    state.counters["parse_ms"] = benchmark::Counter(parseMs, benchmark::Counter::kAvgIterations);
    state.counters["pictures_ms"] = benchmark::Counter(picturesMs, benchmark::Counter::kAvgIterations);
    state.counters["pictures"] = benchmark::Counter(double(pictures), benchmark::Counter::kAvgIterations);
}

void BM_MenuLarge(benchmark::State& state)
{
    // 0: the largest file of the export, the first work document's, with its pictures;
    // 1: 10 MB of Markdown text, 50,000 paragraphs and headings.
    QString largest;
    qint64 size = -1;
    if (state.range(0) == 0) {
        for (const QString& file : exported()) {
            if (QFileInfo(file).size() > size) {
                size = QFileInfo(file).size();
                largest = file;
            }
        }
    } else {
        largest = folder().filePath(QStringLiteral("long.md"));
        QFile file(largest);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the long file");
            return;
        }
        const QByteArray paragraph(200, 'w');
        for (int i = 0; i < 50000; ++i)
            file.write(i % 10 == 0 ? "## Part " + QByteArray::number(i) + "\n\n" : paragraph + " *x*\n\n");
        size = file.size();
    }
    double guiMaxMs = 0, guiMs = 0;
    int round = 0;
    for (auto _ : state) {
        const QString storePath = folder().filePath(QStringLiteral("menu-%1/data.json").arg(++round));
        QDir().mkpath(QFileInfo(storePath).absolutePath());
        AppState appState(storePath);
        MarkdownImporter* importer = MarkdownImporter::of(&appState);
        bool done = false;
        QObject::connect(importer, &MarkdownImporter::finished, [&done] { done = true; });
        QElapsedTimer total;
        total.start();
        QElapsedTimer turn;
        turn.start();
        importer->importFiles({largest});
        double longest = msSince(turn), sum = longest;
        // Turns of the event loop that do not wait: one that finds nothing to do takes
        // microseconds, one that takes in the read documents is the GUI thread's work.
        while (!done) {
            turn.restart();
            QCoreApplication::processEvents();
            const double ms = msSince(turn);
            longest = std::max(longest, ms);
            if (ms > 0.05)
                sum += ms;
            std::this_thread::yield();
        }
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        guiMaxMs = std::max(guiMaxMs, longest);
        guiMs += sum;
        if (!appState.openDocument() || appState.openDocument()->blocks.size() < 200) {
            state.SkipWithError("the large file was not imported");
            break;
        }
        appState.flushPendingSave();
        QFile::remove(storePath);
    }
    state.counters["gui_max_ms"] = guiMaxMs;
    state.counters["gui_ms"] = benchmark::Counter(guiMs, benchmark::Counter::kAvgIterations);
    state.counters["file_kb"] = double(size) / 1024;
}

BENCHMARK(BM_Command)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phases)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuLarge)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    QGuiApplication application(argc, argv);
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
