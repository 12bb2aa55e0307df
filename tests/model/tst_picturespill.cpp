// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Large pictures' text kept in a private file beside the store: only large text goes
// there and only on a disk, it reads back the same, and what was read leaves the
// app's memory again once released, read through a Base64Reader or saved.

#include "Base64Reader.h"
#include "ImageData.h"
#include "PictureMemory.h"
#include "PictureSpill.h"
#include "Residency.h"
#include "StoreCodec.h"
#include "StoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads every byte, so that every page is brought in.
quint64 touch(const QByteArray& text)
{
    quint64 sum = 0;
    for (qsizetype i = 0; i < text.size(); i += 512)
        sum += quint8(text.at(i));
    return sum;
}

QByteArray base64Of(qsizetype bytes, char seed)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < raw.size(); ++i)
        raw[i] = char(seed + i * 7 % 251);
    return raw.toBase64();
}

} // namespace

class PictureSpillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the folder, once used, stays for the process.
    void onlyLargeTextOnADiskIsSpilled();
    void releasedTextLeavesMemoryAndReadsBack();
    void readerGivesBackWhatItRead();
    void storeRoundTripThroughTheSpill();

private:
    // In the build tree rather than /tmp, which may be in memory.
    QTemporaryDir m_folder {QDir::currentPath() + QStringLiteral("/spill-XXXXXX")};
};

void PictureSpillTest::onlyLargeTextOnADiskIsSpilled()
{
    QVERIFY(m_folder.isValid());
    if (inMemoryFileSystem(m_folder.path()))
        QSKIP("the build tree is on a file system in memory");
    const QByteArray large = base64Of(1 << 20, 'a');
    QVERIFY(large.size() >= PictureSpill::minimumSize);

    QCOMPARE(PictureSpill::keep(large.constData(), large.size()), std::nullopt); // no folder yet
    if (QDir(QStringLiteral("/dev/shm")).exists() && inMemoryFileSystem(QStringLiteral("/dev/shm"))) {
        PictureSpill::setFolder(QStringLiteral("/dev/shm"));
        QCOMPARE(PictureSpill::keep(large.constData(), large.size()), std::nullopt);
    }
    PictureSpill::setFolder(m_folder.path());
    const QByteArray small = base64Of(PictureSpill::minimumSize / 4, 'b');
    QCOMPARE(PictureSpill::keep(small.constData(), small.size()), std::nullopt);

    const std::optional<QByteArray> spilled = PictureSpill::keep(large.constData(), large.size());
    QVERIFY(spilled);
    QVERIFY(PictureSpill::isSpilled(spilled->constData()));
    QVERIFY(!PictureSpill::isSpilled(large.constData()));
    QVERIFY(*spilled == large);
    QCOMPARE(
        QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList()); // no name

    // Pictures made from files and read from a store go the same way, a little later
    // and on the spill's thread. Text taken before the move stays valid.
    const std::optional<ImageData> read = ImageData::fromBase64(large.constData(), large.size());
    QVERIFY(read);
    const QByteArray takenBefore = read->base64();
    const ImageData copy = *read;
    const ImageData imported = ImageData::fromBytes(QByteArray(1 << 20, 'x'));
    (void)ImageData::fromBytes(QByteArray(1 << 20, 'y')); // gone before its move
    PictureSpill::finishPending();
    QVERIFY(PictureSpill::isSpilled(read->base64().constData()));
    QVERIFY(PictureSpill::isSpilled(copy.base64().constData())); // one move for every copy
    // The text taken before is still the heap's, unless the spill's thread moved it
    // first; either way it reads the same.
    QVERIFY(takenBefore == large && read->base64() == large);
    QVERIFY(PictureSpill::isSpilled(imported.base64().constData()));
    QCOMPARE(imported.bytes(), QByteArray(1 << 20, 'x'));
    QVERIFY(!ImageData::fromBase64(QByteArray(large).replace(1000, 1, "!"))); // still checked
}

void PictureSpillTest::releasedTextLeavesMemoryAndReadsBack()
{
    if (inMemoryFileSystem(m_folder.path()))
        QSKIP("the build tree is on a file system in memory");
    const QByteArray original = base64Of(3 << 20, 'c');
    const std::optional<QByteArray> spilled = PictureSpill::keep(original.constData(), original.size());
    QVERIFY(spilled);
    QCOMPARE(residentKiB(*spilled), 0); // written through the file, not the mapping

    const quint64 sum = touch(*spilled);
    QVERIFY(residentKiB(*spilled) >= original.size() / 1024);
    PictureSpill::release(*spilled);
    QCOMPARE(residentKiB(*spilled), 0);
    QCOMPARE(touch(*spilled), sum);
    QVERIFY(*spilled == original);

    // Heap bytes are left alone.
    QByteArray heap = original;
    heap.detach();
    PictureSpill::release(heap);
    QVERIFY(heap == original);
}

void PictureSpillTest::readerGivesBackWhatItRead()
{
    if (inMemoryFileSystem(m_folder.path()))
        QSKIP("the build tree is on a file system in memory");
    const QByteArray bytes = QByteArray::fromBase64(base64Of(12 << 20, 'd'));
    const ImageData data = ImageData::fromBytes(bytes);
    PictureSpill::finishPending();
    QVERIFY(PictureSpill::isSpilled(data.base64().constData()));
    QByteArray read;
    qint64 mostResident = 0;
    {
        Base64Reader reader(data.base64());
        char buffer[4096];
        qint64 n = 0;
        while ((n = reader.read(buffer, sizeof buffer)) > 0) {
            read.append(buffer, n);
            mostResident = qMax(mostResident, residentKiB(data.base64()));
        }
    }
    QVERIFY(read == bytes);
    // At most a few megabytes at a time of the 16 MB read; how much exactly depends on
    // how large the pages are that the kernel maps the file with.
    QVERIFY2(mostResident * 1024 <= data.base64().size() / 3, QByteArray::number(mostResident).constData());
    QCOMPARE(residentKiB(data.base64()), 0);
}

void PictureSpillTest::storeRoundTripThroughTheSpill()
{
    if (inMemoryFileSystem(m_folder.path()))
        QSKIP("the build tree is on a file system in memory");
    TovraDocument document = TovraDocument::make(Space::work, 733000000.5);
    Block image = Block::make(BlockType::Image);
    image.imageData = ImageData::fromBase64(base64Of(4 << 20, 'e'));
    QVERIFY(image.imageData && !PictureSpill::isSpilled(image.imageData->base64().constData()));
    document.blocks.append(image);
    const QString first = m_folder.filePath(QStringLiteral("first.json"));
    QCOMPARE(StoreFile::writeDocuments(first, {document}), std::nullopt);

    const int trims = PictureMemory::trimCount();
    const StoreFile::LoadResult loaded = StoreFile::load(first);
    QCOMPARE(loaded.status, StoreFile::LoadResult::Status::loaded);
    const ImageData& read = *loaded.documents.at(0).blocks.last().imageData;
    PictureSpill::finishPending();
    QVERIFY(PictureSpill::isSpilled(read.base64().constData()));
    QVERIFY(read == *image.imageData);
    // The heap's copy of the text is freed, and the heap is handed back soon after.
    QTRY_VERIFY(PictureMemory::trimCount() > trims);

    const QString second = m_folder.filePath(QStringLiteral("second.json"));
    QCOMPARE(StoreFile::writeDocuments(second, loaded.documents), std::nullopt);
    QFile a(first);
    QFile b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll() == b.readAll());
    QCOMPARE(residentKiB(read.base64()), 0); // the save gave back what it read
}

int runPictureSpillTests(int argc, char** argv)
{
    PictureSpillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturespill.moc"
