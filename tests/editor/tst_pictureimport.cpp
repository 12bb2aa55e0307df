// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "PictureImport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

// Choosing a file for an image block: its bytes are stored exactly as read, into
// the block that asked; a file that cannot be read stores nothing and shows no
// message, only the log says why; a choice refused by the chooser is an error.
class PictureImportTest : public QObject {
    Q_OBJECT

    static QByteArray png(int width, int height) { return encodedPicture(width, height); }

private Q_SLOTS:
    void importStoresTheFileByteForByte()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::Image)});
        PictureImport* import = f.editor->pictureImport();
        const QString id = f.id(1);
        const QString path = f.dir.filePath(QStringLiteral("picture.png"));
        QByteArray bytes = png(3, 5);
        bytes.append("trailing bytes stay", 19);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        import->request(id);
        QVERIFY(import->chooserOpen());
        QCOMPARE(import->blockID(), id);
        import->fileChosen(QUrl::fromLocalFile(path));
        QVERIFY(!import->chooserOpen());
        QVERIFY(import->checking());
        QTRY_VERIFY(f.block(1).imageData);
        QVERIFY(!import->checking());
        QCOMPARE(f.block(1).imageData->bytes(), bytes);
        QCOMPARE(import->blockID(), id); // kept after the import
        QVERIFY(!import->hasError());
    }

    // A file that does not decode as a picture is refused with the import alert and
    // nothing is stored; the block stays a placeholder, never offered as a banner.
    void fileThatIsNoPictureIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named .png") << QByteArray("just some text\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("picture cut short") << png(64, 64).chopped(20);
    }
    void fileThatIsNoPictureIsRefused()
    {
        QFETCH(QByteArray, bytes);
        EditorFixture f({makeBlock(BlockType::TextLarge), makeImage(false)});
        PictureImport* import = f.editor->pictureImport();
        const QString path = f.dir.filePath(QStringLiteral("broken.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);

        import->request(f.id(1));
        import->fileChosen(QUrl::fromLocalFile(path));
        QTRY_VERIFY(!import->checking());
        QVERIFY(import->hasError());
        QCOMPARE(import->error(), QStringLiteral("That file could not be opened as a picture."));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.block(1).imageData);
        QVERIFY(!f.editor->canToggleFullWidth(f.id(1)));
    }

    // Chosen twice before the first check ended: the later choice is the one kept,
    // and the earlier one's outcome is not shown.
    void laterChoiceWins()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeImage(false)});
        PictureImport* import = f.editor->pictureImport();
        import->request(f.id(1));
        import->importBytes(png(300, 200));
        import->importBytes(QByteArray("no picture"));
        import->importBytes(png(3, 2));
        QTRY_VERIFY(!import->checking());
        QCOMPARE(f.block(1).imageData->bytes(), png(3, 2));
        QVERIFY(!import->hasError());
    }

    void cancelledChoiceClosesTheChooserAndStoresNothing()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::Image)});
        PictureImport* import = f.editor->pictureImport();
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        import->request(f.id(1));
        import->choiceCancelled();
        QVERIFY(!import->chooserOpen());
        QCOMPARE(changed.count(), 0);
        // Asking again opens it again.
        QSignalSpy opened(import, &PictureImport::chooserOpenChanged);
        import->request(f.id(1));
        QCOMPARE(opened.count(), 1);
    }

    void failedImportsStoreNothing()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::Image)});
        PictureImport* import = f.editor->pictureImport();
        const QString id = f.id(1);
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);

        // No target yet.
        import->importBytes(png(2, 2));
        QVERIFY(!import->checking());
        QCOMPARE(changed.count(), 0);
        // The target went while the chooser was open, or while its file was checked.
        import->request(id);
        f.editor->deleteBlock(id);
        changed.clear();
        import->importBytes(png(2, 2));
        QTRY_VERIFY(!import->checking());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.block(0).imageData);
    }

    // Only the log learns why: the user sees no alert for a file that went away.
    void unreadableFileIsLoggedNotShown()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::Image)});
        PictureImport* import = f.editor->pictureImport();
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        import->request(f.id(1));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Picture import: .*missing\\.png: .+")));
        import->importFile(QUrl::fromLocalFile(f.dir.filePath(QStringLiteral("missing.png"))));
        QVERIFY(!import->hasError());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.block(1).imageData);
    }

    void chooserErrorShowsTheAlertUntilDismissed()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::Image)});
        PictureImport* import = f.editor->pictureImport();
        QSignalSpy errorChanged(import, &PictureImport::errorChanged);
        import->request(f.id(1));
        import->importFile(QUrl(QStringLiteral("https://example.org/a.png")));
        QVERIFY(import->hasError());
        QVERIFY(!import->error().isEmpty());
        QVERIFY(!f.block(1).imageData);
        import->clearError();
        QVERIFY(!import->hasError());
        QCOMPARE(errorChanged.count(), 2);
    }

    void chooserOffersTheDecodersFormats()
    {
        const QStringList filters = PictureImport::nameFilters();
        QCOMPARE(filters.size(), 1);
        for (const char* pattern : {"*.png", "*.jpg"})
            QVERIFY2(filters.first().contains(QLatin1String(pattern)), qPrintable(filters.first()));
    }
};

int runPictureImportTests(int argc, char** argv)
{
    PictureImportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictureimport.moc"
