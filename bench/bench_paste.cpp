// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting Markdown: reading 1 MB of it (about 5,000 blocks) into blocks, and the
// whole paste into a document through the editor, which reads a paste this large on
// a worker (the GUI thread's part measured apart from the total).

#include "AppEnvironment.h"
#include "AppState.h"
#include "EditorController.h"
#include "IdText.h"
#include "MarkdownBlocks.h"
#include "StoreCodec.h"
#include "StoreFile.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

// About 5,000 blocks of every kind, 1 MB in all.
QString megabyteOfMarkdown()
{
    const QString sentence
        = QStringLiteral("A sentence with **bold** and _emphasis_ and a [link](https://e.org). ");
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        text += QStringLiteral(
            "# Heading %1\n\n%2\n\n> A quote\n> over two lines, %2\n\n- [ ] one task\n- [x] done "
            "task\n\n```\ncode %1\n```\n\n")
                    .arg(i)
                    .arg(sentence.repeated(7));
    }
    return text;
}

double msSince(QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Ctrl+V of the megabyte into the middle of a body block: "gui" is the GUI thread's
// longest stretch (the key's handling, or the blocks going into the document once
// read), "total" the time until they are stored.
void pasteMegabyte(benchmark::State& state)
{
    const QString markdown = megabyteOfMarkdown();
    QGuiApplication::clipboard()->setText(markdown);
    double gui = 0;
    double total = 0;
    qsizetype blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        TovraDocument document = TovraDocument::make(Space::work, 0);
        Block heading = Block::make(BlockType::TextLarge);
        heading.content = QStringLiteral("Notes");
        Block body = Block::make(BlockType::TextSmall);
        body.content = QStringLiteral("Before after");
        document.blocks = {heading, body};
        const QString path = dir.filePath(QStringLiteral("data.json"));
        if (StoreFile::write(path, encodeDocuments({document})))
            std::abort();
        AppState appState(path);
        EditorController editor(&appState, appState.openDocument()->id);
        state.ResumeTiming();

        QElapsedTimer all;
        all.start();
        QElapsedTimer step;
        step.start();
        if (!editor.pasteBlocks(idText(body.id), 6, 6))
            std::abort();
        double longest = msSince(step);
        while (appState.openDocument()->blocks.size() <= 2) {
            step.restart();
            QCoreApplication::processEvents(); // no waiting: only the work counts
            longest = std::max(longest, msSince(step));
        }
        total += msSince(all);
        gui += longest;
        blocks = appState.openDocument()->blocks.size();
    }
    state.counters["blocks"] = double(blocks);
    state.counters["gui_ms"] = gui / double(state.iterations());
    state.counters["total_ms"] = total / double(state.iterations());
}
BENCHMARK(pasteMegabyte)->Unit(benchmark::kMillisecond)->Iterations(9);

void readMegabyte(benchmark::State& state)
{
    const QByteArray markdown = megabyteOfMarkdown().toUtf8();
    qsizetype blocks = 0;
    for (auto _ : state)
        blocks = markdownToBlocks(markdown).size();
    state.counters["blocks"] = double(blocks);
}
BENCHMARK(readMegabyte)->Unit(benchmark::kMillisecond);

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
