// Writes one of the benchmark stores to a file, for benchmarks that start the whole
// app on it (first-key.sh):
//   tovra_write_store typical|heavy PATH [--empty-block]
// --empty-block puts an empty body block under the heading of the document the app
// opens, so that the editor gives it the focus and the first key lands in it.
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool emptyBlock = argc == 4 && std::strcmp(argv[3], "--empty-block") == 0;
    if ((argc != 3 && !emptyBlock)
        || (std::strcmp(argv[1], "typical") != 0 && std::strcmp(argv[1], "heavy") != 0)) {
        std::fputs("usage: tovra_write_store typical|heavy PATH [--empty-block]\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QList<TovraDocument> documents
        = std::strcmp(argv[1], "typical") == 0 ? StoreFixtures::typicalStore() : StoreFixtures::heavyStore();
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
