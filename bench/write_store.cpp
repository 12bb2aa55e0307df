// Writes one of the benchmark stores to a file, for benchmarks that start the whole
// app on it (first-key.sh): tovra_write_store typical|heavy PATH
#include "StoreFile.h"
#include "StoreFixtures.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "typical") != 0 && std::strcmp(argv[1], "heavy") != 0)) {
        std::fputs("usage: tovra_write_store typical|heavy PATH\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QList<TovraDocument> documents
        = std::strcmp(argv[1], "typical") == 0 ? StoreFixtures::typicalStore() : StoreFixtures::heavyStore();
    if (const std::optional<QString> error = StoreFile::writeDocuments(path, documents)) {
        std::fprintf(stderr, "tovra_write_store: %s\n", qPrintable(*error));
        return 1;
    }
    return 0;
}
