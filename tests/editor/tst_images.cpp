// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "Base64Reader.h"
#include "BlockLook.h"
#include "BlockPicture.h"
#include "ImageCache.h"

#include <QRandomGenerator>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QThreadPool>

// Pictures: the bytes stored exactly as read, decoded once per editor, bytes
// that are no picture (or a hostile one) refused without a crash.
class ImageTest : public QObject {
    Q_OBJECT

    static QByteArray encoded(int width, int height, const char* format)
    {
        return encodedPicture(width, height, format);
    }
    static QByteArray png(int width, int height) { return encodedPicture(width, height); }

    static quint32 crc32(const QByteArray& data)
    {
        quint32 crc = 0xffffffffu;
        for (char c : data) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

    static QByteArray chunk(const char* type, const QByteArray& payload)
    {
        QByteArray body = QByteArray(type) + payload;
        QByteArray out;
        const quint32 length = quint32(payload.size());
        const quint32 crc = crc32(body);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((length >> shift) & 0xff));
        out.append(body);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((crc >> shift) & 0xff));
        return out;
    }

    // A small PNG whose header claims 30,000 × 30,000 pixels.
    static QByteArray hostilePng()
    {
        QByteArray header;
        for (quint32 side : {30000u, 30000u})
            for (int shift = 24; shift >= 0; shift -= 8)
                header.append(char((side >> shift) & 0xff));
        header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
        QByteArray rows = qCompress(QByteArray(64 * 1024, '\0')).mid(4); // zlib stream of zeros
        return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows)
            + chunk("IEND", {});
    }

private Q_SLOTS:
    void layoutByFlagDataAndDecoding_data()
    {
        QTest::addColumn<bool>("fullWidth");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("layout");
        QTest::newRow("new block") << false << false << false << "placeholder";
        QTest::newRow("picture") << false << true << true << "inline";
        QTest::newRow("bytes that are no picture") << false << true << false << "placeholder";
        QTest::newRow("banner") << true << true << true << "banner";
        QTest::newRow("banner of bytes that are no picture") << true << true << false << "placeholder";
        QTest::newRow("full width without data") << true << false << false << "placeholder";
    }

    void layoutByFlagDataAndDecoding()
    {
        QFETCH(bool, fullWidth);
        QFETCH(bool, hasData);
        QFETCH(bool, decodes);
        QFETCH(QString, layout);
        QCOMPARE(BlockLook::imageLayout(fullWidth, hasData, decodes), layout);
    }

    void decodedOncePerEditor()
    {
        Block image = Block::make(BlockType::Image);
        image.imageData = ImageData::fromBytes(png(40, 20));
        EditorFixture f({makeBlock(BlockType::TextLarge), image});
        const QString id = f.id(1);
        const QImage first = f.editor->pictures()->cachedImage(id);
        QCOMPARE(first.size(), QSize(40, 20));
        QCOMPARE(f.editor->pictures()->cachedImage(id).cacheKey(), first.cacheKey());
        QCOMPARE(f.editor->pictures()->imageCache().decodeCount(), 1);

        // Another editor on the same document decodes for itself.
        EditorController other(f.state.get(), f.documentId);
        QVERIFY(!other.pictures()->cachedImage(id).isNull());
        QCOMPARE(other.pictures()->imageCache().decodeCount(), 1);
    }

    // Asking for a picture never decodes on the asking thread: the first answer
    // is empty, asking again while the decode runs starts no other, and the
    // picture is there once pictureDecoded says so.
    void requestReturnsBeforeTheDecode()
    {
        Block image = Block::make(BlockType::Image);
        image.imageData = ImageData::fromBytes(png(1000, 500));
        EditorFixture f({makeBlock(BlockType::TextLarge), image});
        const QString id = f.id(1);
        QSignalSpy decoded(f.editor->pictures(), &EditorPictures::pictureDecoded);
        QVERIFY(f.editor->pictures()->requestImage(id, QSize(300, 0)).isNull());
        for (int i = 0; i < 5; ++i)
            QVERIFY(f.editor->pictures()->requestImage(id, QSize(300 + i, 0)).isNull());
        QCOMPARE(f.editor->pictures()->pictureDecoder().startedCount(), 1);
        QCOMPARE(f.editor->pictures()->imageCache().decodeCount(), 0);
        QVERIFY(decoded.wait());
        QCOMPARE(f.editor->pictures()->requestImage(id, QSize(300, 0)).size(), QSize(512, 256));

        // A larger view is shown the smaller decode until the sharper one comes.
        QCOMPARE(f.editor->pictures()->requestImage(id, QSize(700, 0)).size(), QSize(512, 256));
        QCOMPARE(f.editor->pictures()->pictureDecoder().startedCount(), 2);
        QVERIFY(decoded.wait());
        QCOMPARE(f.editor->pictures()->requestImage(id, QSize(700, 0)).size(), QSize(768, 384));
        QCOMPARE(f.editor->pictures()->pictureDecoder().startedCount(), 2);
        QCOMPARE(f.editor->pictures()->imageCache().decodeCount(), 0);
    }

    // More pictures than may decode at once: those waiting start as others end.
    void everyPictureAskedForArrives()
    {
        QList<Block> blocks;
        for (int i = 0; i < 2 * PictureDecoder::maxRunning + 1; ++i) {
            Block image = Block::make(BlockType::Image);
            image.imageData = ImageData::fromBytes(png(300 + i, 200));
            blocks.append(image);
        }
        EditorFixture f(blocks);
        QSignalSpy decoded(f.editor->pictures(), &EditorPictures::pictureDecoded);
        for (int i = 0; i < blocks.size(); ++i)
            QVERIFY(f.editor->pictures()->requestImage(f.id(i), QSize(600, 0)).isNull());
        QTRY_COMPARE(decoded.count(), blocks.size());
        for (int i = 0; i < blocks.size(); ++i)
            QCOMPARE(f.editor->pictures()->requestImage(f.id(i), QSize(600, 0)).width(), 300 + i);
    }

    // A decode that ends after the block's bytes were replaced is dropped; so is
    // one whose editor is gone. Bytes that are no picture are tried once.
    void staleResultsAreDropped()
    {
        Block image = Block::make(BlockType::Image);
        image.imageData = ImageData::fromBytes(png(600, 300));
        EditorFixture f({makeBlock(BlockType::TextLarge), image, makeNonPicture()});
        const QString id = f.id(1);
        QSignalSpy decoded(f.editor->pictures(), &EditorPictures::pictureDecoded);
        QVERIFY(f.editor->pictures()->requestImage(id, QSize(256, 0)).isNull());
        // Replaced before the result is taken: it comes through the event loop.
        f.setImageBytes(1, png(8, 8));
        QTRY_VERIFY(!f.editor->pictures()->pictureDecoder().isDecoding(f.block(1).id));
        QCOMPARE(decoded.count(), 0);
        QVERIFY(!f.editor->pictures()->imageCache().contains(f.block(1).id));
        QVERIFY(f.editor->pictures()->requestImage(id, QSize(256, 0)).isNull());
        QVERIFY(decoded.wait());
        QCOMPARE(f.editor->pictures()->requestImage(id, QSize(256, 0)).size(), QSize(8, 8));

        const QString broken = f.id(2);
        bool undecodable = false;
        QVERIFY(f.editor->pictures()->requestImage(broken, QSize(256, 0), &undecodable).isNull());
        QVERIFY(!undecodable);
        QVERIFY(decoded.wait());
        const int started = f.editor->pictures()->pictureDecoder().startedCount();
        QVERIFY(f.editor->pictures()->requestImage(broken, QSize(512, 0), &undecodable).isNull());
        QVERIFY(undecodable);
        QCOMPARE(f.editor->pictures()->pictureDecoder().startedCount(), started);

        // The editor goes while its decodes run or wait: nothing is delivered to it.
        auto other = std::make_unique<EditorController>(f.state.get(), f.documentId);
        QVERIFY(other->pictures()->requestImage(id, QSize(256, 0)).isNull());
        QVERIFY(other->pictures()->requestImage(f.id(2), QSize(256, 0)).isNull());
        other.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // The view knows the picture's shape from its header before any pixel is
    // decoded, so its height does not change when they arrive; it draws them
    // once they do.
    void viewTakesItsShapeFromTheHeader()
    {
        Block image = Block::make(BlockType::Image);
        image.imageData = ImageData::fromBytes(encoded(400, 100, "JPEG"));
        EditorFixture f({makeBlock(BlockType::TextLarge), image});
        BlockPicture picture;
        // As QML builds it: properties set between these two.
        auto& status = static_cast<QQmlParserStatus&>(picture);
        status.classBegin();
        picture.setEditor(f.editor.get());
        picture.setBlockId(f.id(1));
        picture.setSize(QSizeF(200, 50));
        status.componentComplete();
        QVERIFY(picture.hasPicture());
        QCOMPARE(picture.aspectRatio(), 4.0);
        QCOMPARE(f.editor->pictures()->imageCache().decodeCount(), 0);

        const auto drawn = [&picture] {
            QImage target(200, 50, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            picture.paint(&painter);
            painter.end();
            return target.pixel(100, 25);
        };
        QCOMPARE(qAlpha(drawn()), 0);
        QTRY_COMPARE(qAlpha(drawn()), 255);
        QVERIFY(picture.hasPicture());
        QCOMPARE(picture.aspectRatio(), 4.0);

        // Bytes that are no picture: no picture once the decode has said so.
        f.setImageBytes(1, QByteArrayLiteral("\xff\xd8\xff not a JPEG"));
        picture.setRevision(1);
        QTRY_VERIFY(!picture.hasPicture());
        QCOMPARE(picture.aspectRatio(), 0.0);
    }

    void bytesThatAreNoPictureAreTriedAgain()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeNonPicture()});
        const QString id = f.id(1);
        QVERIFY(f.editor->pictures()->cachedImage(id).isNull());
        QVERIFY(f.editor->pictures()->cachedImage(id).isNull());
        QCOMPARE(f.editor->pictures()->imageCache().decodeCount(), 2);

        // A new import into the same block shows the picture.
        f.importPicture(1, png(8, 8));
        QCOMPARE(f.editor->pictures()->cachedImage(id).size(), QSize(8, 8));
    }

    void hostilePictureIsRefusedQuickly()
    {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(ImageCache::decode(hostilePng()).isNull());
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(ImageCache::decode(QByteArray()).isNull());
        QVERIFY(ImageCache::decode(QByteArray("\x89PNG\r\n\x1a\n", 8)).isNull());
    }

    void largePictureIsDecodedSmaller()
    {
        const QImage image = ImageCache::decode(png(ImageCache::maxDecodedSide * 2, 100));
        QCOMPARE(image.width(), ImageCache::maxDecodedSide);
        QCOMPARE(image.height(), 50);
    }

    void decodedAtTheSizeShown_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("needed");
        QTest::addColumn<QSize>("decoded");

        // Widths are rounded up to steps of 256 device pixels.
        QTest::newRow("inline, shown narrower")
            << QByteArray("PNG") << QSize(2000, 1000) << QSize(500, 0) << QSize(512, 256);
        QTest::newRow("inline, shown wider than the picture")
            << QByteArray("PNG") << QSize(300, 200) << QSize(1100, 0) << QSize(300, 200);
        // A banner crops: the picture covers its width and its height, up to the
        // longest side allowed.
        QTest::newRow("banner of a wide picture")
            << QByteArray("PNG") << QSize(2000, 200) << QSize(1000, 280) << QSize(2000, 200);
        QTest::newRow("banner of a photo")
            << QByteArray("PNG") << QSize(3000, 2000) << QSize(1000, 280) << QSize(1024, 683);
        QTest::newRow("banner of a tall picture")
            << QByteArray("PNG") << QSize(1000, 4000) << QSize(1000, 280) << QSize(768, 3072);
        QTest::newRow("no size asked")
            << QByteArray("PNG") << QSize(2000, 1000) << QSize() << QSize(2000, 1000);
        // A JPEG is reduced by a power of two while it is decoded, with no scaling
        // after, when that covers the need and is no larger than the rounded size;
        // otherwise it is treated like any other picture.
        QTest::newRow("JPEG, a quarter covers")
            << QByteArray("JPEG") << QSize(2000, 1000) << QSize(480, 0) << QSize(500, 250);
        QTest::newRow("JPEG, a quarter rounded up")
            << QByteArray("JPEG") << QSize(2001, 1001) << QSize(500, 0) << QSize(501, 251);
        QTest::newRow("JPEG, no fraction between need and step")
            << QByteArray("JPEG") << QSize(2000, 1000) << QSize(520, 0) << QSize(768, 384);
        QTest::newRow("JPEG banner, an eighth covers")
            << QByteArray("JPEG") << QSize(4000, 2000) << QSize(480, 240) << QSize(500, 250);
        QTest::newRow("JPEG shown wider")
            << QByteArray("JPEG") << QSize(300, 200) << QSize(1100, 0) << QSize(300, 200);
    }
    void decodedAtTheSizeShown()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, source);
        QFETCH(QSize, needed);
        QFETCH(QSize, decoded);
        QCOMPARE(
            ImageCache::decode(encoded(source.width(), source.height(), format), needed).size(), decoded);
    }

    // The cache reads a picture's file straight from its Base64 text: every
    // length (each padding), from any position, in reads of any size.
    void base64ReadsAsItsBytes()
    {
        QRandomGenerator random(7);
        for (int length = 0; length <= 13; ++length) {
            QByteArray bytes(length, Qt::Uninitialized);
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            Base64Reader reader(bytes.toBase64());
            QCOMPARE(reader.size(), qint64(length));
            QCOMPARE(reader.readAll(), bytes);
            QVERIFY(reader.atEnd());
            for (int start = 0; start <= length; ++start) {
                for (int chunk : {1, 2, 3, 5, 64}) {
                    QVERIFY(reader.seek(start));
                    QByteArray read;
                    while (!reader.atEnd())
                        read += reader.read(chunk);
                    QCOMPARE(read, bytes.mid(start));
                }
            }
        }
        Base64Reader reader(QByteArray("AAEC")); // 0, 1, 2
        QVERIFY(reader.seek(1));
        QCOMPARE(reader.peek(5), QByteArray("\x01\x02", 2));
        QCOMPARE(reader.read(5), QByteArray("\x01\x02", 2));
        QCOMPARE(reader.read(5), QByteArray());
    }

    void cachedPictureIsTheDecodedFile_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("needed");
        QTest::newRow("PNG") << QByteArray("PNG") << QSize(300, 0);
        QTest::newRow("JPEG, reduced while decoding") << QByteArray("JPEG") << QSize(240, 0);
        QTest::newRow("JPEG, scaled after") << QByteArray("JPEG") << QSize(300, 0);
        QTest::newRow("JPEG banner") << QByteArray("JPEG") << QSize(600, 280);
    }
    void cachedPictureIsTheDecodedFile()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, needed);
        QImage source(1000, 700, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&buffer, format));
        ImageCache cache;
        const QImage cached = cache.image(QUuid::createUuid(), ImageData::fromBytes(bytes), needed);
        QVERIFY(!cached.isNull());
        QCOMPARE(cached, ImageCache::decode(bytes, needed));
    }

    void cacheDecodesAgainOnlyForALargerView()
    {
        ImageData data = ImageData::fromBytes(png(2000, 2000));
        ImageCache cache;
        const QUuid id = QUuid::createUuid();
        QCOMPARE(cache.image(id, data, QSize(500, 0)).width(), 512);
        QCOMPARE(cache.image(id, data, QSize(300, 0)).width(), 512);
        QCOMPARE(cache.decodeCount(), 1);
        QCOMPARE(cache.image(id, data, QSize(1000, 0)).width(), 1024);
        QCOMPARE(cache.decodeCount(), 2);
        // Its own size is as large as it gets: no more decoding for larger views.
        QCOMPARE(cache.image(id, data, QSize(3000, 0)).width(), 2000);
        QCOMPARE(cache.image(id, data, QSize(2900, 0)).width(), 2000);
        QCOMPARE(cache.decodeCount(), 3);
    }

    void cacheStaysWithinItsBudget()
    {
        // Each picture decodes to 512 x 512 pixels, 1 MB.
        ImageCache cache(2 * 1024 * 1024 + 1);
        const ImageData data = ImageData::fromBytes(png(1024, 1024));
        QList<QUuid> ids;
        for (int i = 0; i < 4; ++i)
            ids.append(QUuid::createUuid());
        QVERIFY(!cache.image(ids[0], data, QSize(512, 0)).isNull());
        QVERIFY(!cache.image(ids[1], data, QSize(512, 0)).isNull());
        QVERIFY(!cache.image(ids[0], data, QSize(512, 0)).isNull()); // used again: the newest
        QVERIFY(!cache.image(ids[2], data, QSize(512, 0)).isNull());
        QVERIFY(cache.costBytes() <= cache.budgetBytes());
        QVERIFY(cache.contains(ids[0]));
        QVERIFY(!cache.contains(ids[1]));
        QVERIFY(cache.contains(ids[2]));
        // A dropped picture is decoded again when shown again.
        const int decodes = cache.decodeCount();
        QVERIFY(!cache.image(ids[1], data, QSize(512, 0)).isNull());
        QCOMPARE(cache.decodeCount(), decodes + 1);
    }
};

int runImageTests(int argc, char** argv)
{
    ImageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_images.moc"
