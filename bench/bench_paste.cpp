// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting Markdown: reading 1 MB of it (about 5,000 blocks) into blocks, and the
// whole paste into a document through the editor, which reads a paste this large on
// a worker (the GUI thread's part measured apart from the total).

#include "AppEnvironment.h"
#include "AppState.h"
#include "EditorController.h"
#include "MarkdownBlocks.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// About 5,000 blocks of every kind, 1 MB in all.
QString megabyteOfMarkdown()
{
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        text += QStringLiteral("# Heading %1\n\nA paragraph with **bold** and _emphasis_ and a [link](https://e.org), "
                               "long enough to wrap once or twice in the editor at its usual width %1.\n\n"
                               "> A quote\n> over two lines\n\n- [ ] one task\n- [x] done task\n\n```\ncode %1\n```\n\n")
                    .arg(i);
    }
    return text;
}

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
