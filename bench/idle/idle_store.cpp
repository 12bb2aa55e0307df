// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the store the idle-CPU measurement opens: one work document of 1,000 blocks
// (StoreFixtures::longDocument). With a second path, also writes the plain text of
// the document's first blocks there, blank-line separated, for the bare TextEdit
// window that the app is compared with.
//     tovra_bench_idle_store STORE_PATH [TEXT_PATH]
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s STORE_PATH [TEXT_PATH]\n", argv[0]);
        return 2;
    }
    const TovraDocument document = StoreFixtures::longDocument(1000);
    if (const std::optional<QString> error = StoreFile::writeDocuments(args[1], {document})) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(args[1]), qPrintable(*error));
        return 1;
    }
    if (args.size() > 2) {
        // The blocks the app shows in its window, so both show about as much text.
        QStringList texts;
        for (const Block& block : document.blocks.mid(0, 5))
            if (!block.content.isEmpty())
                texts << block.content.toString();
        QFile file(args[2]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(texts.join(QStringLiteral("\n\n")).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
    }
    return 0;
}
