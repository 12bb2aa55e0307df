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
        QCOMPARE(f.block(1).imageData->bytes(), bytes);
        QCOMPARE(import->blockID(), id); // kept after the import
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
        QCOMPARE(changed.count(), 0);
        // The target went while the chooser was open.
        import->request(id);
        f.editor->deleteBlock(id);
        changed.clear();
        import->importBytes(png(2, 2));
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
