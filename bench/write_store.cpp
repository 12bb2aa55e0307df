// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one of the benchmark stores to a file, for benchmarks that start the whole
// app on it (first-key.sh, key-cost.sh):
//   tovra_write_store typical|heavy|long|blocks PATH [--empty-block | --text TEXT_PATH]
// long is one document: a heading and a body block of 2 MB in 5,000 paragraphs;
// blocks one document of 1,000 blocks of prose, headings, quotes, code and checklists.
// --empty-block puts an empty body block under the heading of the document the app
// opens, so that the editor gives it the focus and the first key lands in it.
// --text also writes the long block's text as UTF-8 to TEXT_PATH, for other editors.
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool emptyBlock = argc == 4 && std::strcmp(argv[3], "--empty-block") == 0;
    const bool textOut = argc == 5 && std::strcmp(argv[3], "--text") == 0;
    const bool known = argc >= 2
        && (std::strcmp(argv[1], "typical") == 0 || std::strcmp(argv[1], "heavy") == 0
            || std::strcmp(argv[1], "long") == 0 || std::strcmp(argv[1], "blocks") == 0);
    if ((argc != 3 && !emptyBlock && !textOut) || !known) {
        std::fputs(
            "usage: tovra_write_store typical|heavy|long|blocks PATH [--empty-block | --text TEXT_PATH]\n",
            stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QList<TovraDocument> documents;
    if (std::strcmp(argv[1], "typical") == 0)
        documents = StoreFixtures::typicalStore();
    else if (std::strcmp(argv[1], "heavy") == 0)
        documents = StoreFixtures::heavyStore();
    else if (std::strcmp(argv[1], "blocks") == 0)
        documents = StoreFixtures::sizedStore(1000, 1);
    else
        documents = {StoreFixtures::longTextDocument()};
    if (textOut) {
        QFile text(QString::fromLocal8Bit(argv[4]));
        const QByteArray bytes = documents.first().blocks.last().content.toString().toUtf8();
        if (!text.open(QIODevice::WriteOnly) || text.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "tovra_write_store: cannot write %s\n", argv[4]);
            return 1;
        }
    }
    if (emptyBlock) {
        // The app opens the first work document in file order.
        for (TovraDocument& document : documents) {
            if (document.space == Space::work) {
                document.blocks.insert(
                    qMin(qsizetype(1), document.blocks.size()), Block::make(BlockType::TextSmall));
                break;
            }
        }
    }
    if (const std::optional<QString> error = StoreFile::writeDocuments(path, documents)) {
        std::fprintf(stderr, "tovra_write_store: %s\n", qPrintable(*error));
        return 1;
    }
    return 0;
}
