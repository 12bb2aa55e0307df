// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Markdown files made into documents: the blocks and title of a file, pictures beside
// it read and every way out of its folder refused, files that are no UTF-8 text
// refused, the export read back, and several files against the space's limit.

#include "AppState.h"
#include "BlockDescription.h"
#include "ExportTestSupport.h"
#include "MarkdownFiles.h"
#include "MarkdownImport.h"
#include "MarkdownImportBatch.h"
#include "StoreFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ExportTest;

namespace {

// Makes the missing parent folders too, so a test can name a file in a subfolder at once. False if
// the file cannot be opened or not all bytes are taken; the file is closed on return.
bool put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture that decodes, in the format given.
QByteArray picture(const char* format = "PNG")
{
    QImage image(12, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Filling it makes two calls give the same bytes, which the
    // tests count on when they call picture() again for the expected size.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A refused file gives a line of its own, so that a failed comparison shows it and no empty
// optional is read.
QStringList blocksOf(const MarkdownImport::Read& read)
{
    return read.document ? describe(read.document->blocks) : QStringList {QStringLiteral("<no document>")};
}

// A store of `count` work documents, `archived` of them archived, at `path`.
void writeStore(const QString& path, int count, int archived = 0)
{
    // The documents are titled 0, 1, 2 and so on, and the archived ones come first: with a count
    // of 5 and 2 archived, 0 and 1 are archived and 3 are not.
    QList<TovraDocument> documents;
    for (int i = 0; i < count; ++i) {
        TovraDocument document = ExportTest::document({textBlock(BlockType::TextLarge, QString::number(i))});
        if (i < archived)
            document.isArchived = true;
        documents.append(document);
    }
    // A result that tests true means the write failed.
    QVERIFY(!StoreFile::writeDocuments(path, documents));
}

} // namespace

// Each test builds its files in a temporary folder of its own, removed when the test ends, so no
// row finds what another one left.
class MarkdownImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileToDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("blocks");
        // The first heading gives the title even with text before it, and its level does not
        // matter: "## Trip" wins over the later "# Later". No heading is added.
        QTest::newRow("titled by its first heading")
            << QByteArray("Intro line\n\n## Trip\n\ntext\n\n# Later") << "notes.md"
            << "Trip" << QStringList {"body: Intro line", "heading: Trip", "body: text", "heading: Later"};
        // The name without its suffix becomes the title and is also put in front as a heading
        // block.
        QTest::newRow("no heading: the file's name is the title")
            << QByteArray("- [x] milk\n- eggs") << "Shopping list.markdown"
            << "Shopping list" << QStringList {"heading: Shopping list", "checklist: [x] milk | [ ] eggs"};
        // The suffix is cut whatever its case. The blank heading stays as a block after the one
        // that was added.
        QTest::newRow("a blank first heading does not title it")
            << QByteArray("#\n\nbody") << "Blank.MD"
            << "Blank" << QStringList {"heading: Blank", "heading: ", "body: body"};
        // An empty body block follows the heading, as it does for a file that holds nothing but a
        // heading.
        QTest::newRow("an empty file is a titled document to write in")
            << QByteArray() << "empty.md"
            << "empty" << QStringList {"heading: empty", "body: "};
        // Left in the text, the three bytes of the mark would stand before the # and the line
        // would be no heading.
        QTest::newRow("a byte order mark is not text")
            << QByteArray("\xEF\xBB\xBF# Marked") << "m.md"
            << "Marked" << QStringList {"heading: Marked", "body: "};
        // The suffix .txt is not cut from the title. The stars, the > and the <me> stay text, but
        // the line that starts with a tab is read as indented code.
        QTest::newRow("text that is no Markdown still comes in as text")
            << QByteArray("Dear Ann,\nthanks for the 3 * 4 = 12 > 11 tip.\n\n\tregards <me>") << "letter.txt"
            << "letter.txt"
            << QStringList {"heading: letter.txt", "body: Dear Ann, thanks for the 3 * 4 = 12 > 11 tip.",
                   "code: regards <me>"};
        // Cutting the suffix here would leave an empty title.
        QTest::newRow("a name that is only the suffix stays")
            << QByteArray("x") << ".md"
            << ".md" << QStringList {"heading: .md", "body: x"};
    }
    void fileToDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QFETCH(QStringList, blocks);
        QTemporaryDir folder;
        QVERIFY(put(folder.filePath(fileName), bytes));
        // The 42 is the time handed in for the new document and must come back as its createdAt
        // below.
        const MarkdownImport::Read read
            = MarkdownImport::readFile(folder.filePath(fileName), Space::work, 42);
        // Has to come before the checks that read the document: a failed QVERIFY leaves the test
        // here.
        QVERIFY(read.document);
        QCOMPARE(read.refusal, MarkdownImport::Refusal::None);
        QCOMPARE(blocksOf(read), blocks);
        QCOMPARE(read.document->title(), title);
        QCOMPARE(read.document->space, Space::work);
        QCOMPARE(read.document->createdAt, 42.0);
    }

    // A picture is read only from inside the file's folder, and only a regular file
    // that decodes; the paragraph of any other stays its alt text.
    void picturePaths_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("read");
        QTest::newRow("beside the file") << "a.png" << true;
        // The %20 has to be decoded before the file is looked for, as the folder's name has a
        // plain space.
        QTest::newRow("in a subfolder, as the export writes it")
            << "Trip%20notes_files/picture-1.png" << true;
        // The angle brackets let a Markdown destination hold spaces. The leading ./ and the
        // doubled slash do not get in the way.
        QTest::newRow("unencoded with ./ and //") << "<./Trip notes_files//picture-1.png>" << true;
        QTest::newRow("up and out") << "../outside.png" << false;
        // Refused although it ends at a.png, which is inside the folder and is read when named
        // directly: the .. itself rules the path out.
        QTest::newRow("down, then up again") << "Trip%20notes_files/../a.png" << false;
        // Decodes to "../outside.png", so a look at the encoded text alone would miss the dots.
        QTest::newRow("encoded dots") << "%2E%2E/outside.png" << false;
        QTest::newRow("to /etc/passwd") << "../../../../../../etc/passwd" << false;
        // OUTSIDE stands for the full path of outside.png, filled in by the test because the
        // temporary folder has no name yet when the rows are made.
        QTest::newRow("absolute") << "OUTSIDE" << false;
        QTest::newRow("file: URL") << "file://OUTSIDE" << false;
        QTest::newRow("remote") << "https://example.org/a.png" << false;
        // The target exists and decodes, so the link is the one reason to refuse it.
        QTest::newRow("a link to a picture outside") << "link.png" << false;
        QTest::newRow("through a folder that is a link") << "linked/outside.png" << false;
        QTest::newRow("a FIFO") << "fifo.png" << false;
        QTest::newRow("a link to a device") << "zero.png" << false;
        QTest::newRow("a folder") << "Trip%20notes_files" << false;
        QTest::newRow("not a picture") << "text.png" << false;
        QTest::newRow("missing") << "none.png" << false;
    }
    void picturePaths()
    {
        QFETCH(QString, destination);
        QFETCH(bool, read);
        QTemporaryDir root;
        // The Markdown file lies one folder below the root, which leaves room for a real picture
        // just outside its own folder.
        const QString folder = root.filePath(QStringLiteral("notes"));
        const QByteArray png = picture();
        QVERIFY(put(root.filePath(QStringLiteral("outside.png")), png));
        QVERIFY(put(folder + QStringLiteral("/a.png"), png));
        QVERIFY(put(folder + QStringLiteral("/Trip notes_files/picture-1.png"), png));
        // Named like a picture but without a picture's bytes, so the name alone cannot decide.
        QVERIFY(put(folder + QStringLiteral("/text.png"), "not a picture"));
        QVERIFY(
            QFile::link(root.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));
        // Leads back to the root, so linked/outside.png is a real picture whose path has no .. in
        // it.
        QVERIFY(QFile::link(root.path(), folder + QStringLiteral("/linked")));
        // Reading this device never comes to an end, so the row also shows that it is turned down
        // before it is read.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.png")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/fifo.png")).constData(), 0600), 0);
        // Changes nothing in the rows that do not hold the word.
        destination.replace(QStringLiteral("OUTSIDE"), root.filePath(QStringLiteral("outside.png")));
        const QString markdown = QStringLiteral("# T\n\n![alt](%1)\n").arg(destination);
        QVERIFY(put(folder + QStringLiteral("/notes.md"), markdown.toUtf8()));

        // A FIFO opened for reading would wait for a writer for ever.
        const MarkdownImport::Read imported
            = MarkdownImport::readFile(folder + QStringLiteral("/notes.md"), Space::work, 0);
        // A refused picture does not refuse the file: the document still comes in, with the alt
        // text as a paragraph in the picture's place.
        QCOMPARE(blocksOf(imported),
            (QStringList {"heading: T",
                read ? QStringLiteral("image [alt] %1 bytes").arg(png.size())
                     : QStringLiteral("body: alt")}));
        // The description compares the size alone, so the bytes are compared here. Block 0 is the
        // heading, block 1 the picture.
        if (read)
            QCOMPARE(imported.document->blocks[1].imageData->bytes(), png);
    }

    // Nothing is made of a file that is not a regular file of UTF-8 text.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        // Kept as an int, which a test column can hold and print without registering the enum.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin-1") << "latin1.md" << int(MarkdownImport::Refusal::NotText) << "not UTF-8 text";
        QTest::newRow("a NUL byte") << "nul.md" << int(MarkdownImport::Refusal::NotText) << "not UTF-8 text";
        QTest::newRow("a picture named .md")
            << "png.md" << int(MarkdownImport::Refusal::NotText) << "not UTF-8 text";
        QTest::newRow("a folder") << "folder.md" << int(MarkdownImport::Refusal::NotAFile) << "not a file";
        QTest::newRow("a FIFO") << "fifo.md" << int(MarkdownImport::Refusal::NotAFile) << "not a file";
        // An absolute name, which the test uses as it is; the other names are looked up in the
        // temporary folder.
        QTest::newRow("a device") << "/dev/null" << int(MarkdownImport::Refusal::NotAFile) << "not a file";
        // The text is the system's own message for the error, not one fixed for this refusal.
        QTest::newRow("missing") << "missing.md" << int(MarkdownImport::Refusal::Unreadable)
                                 << "No such file or directory";
        QTest::newRow("too large") << "large.md" << int(MarkdownImport::Refusal::TooLarge)
                                   << "larger than 64 MB";
    }
    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(int, refusal);
        QFETCH(QString, text);
        QTemporaryDir folder;
        // In UTF-8 the byte E9 opens a sequence of three bytes, but the file ends right after it.
        QVERIFY(put(folder.filePath(QStringLiteral("latin1.md")), "# Caf\xE9"));
        // The length is given because the text would otherwise end at the NUL, leaving three bytes
        // of valid text and nothing to refuse.
        QVERIFY(put(folder.filePath(QStringLiteral("nul.md")), QByteArray("# a\0b", 5)));
        // The first byte of a PNG, 89, cannot start a UTF-8 character.
        QVERIFY(put(folder.filePath(QStringLiteral("png.md")), picture()));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.md")));
        QCOMPARE(
            ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo.md"))).constData(), 0600), 0);
        {
            // Sparse: no 64 MB are written.
            QFile large(folder.filePath(QStringLiteral("large.md")));
            // One byte over the limit, the smallest size that is refused. The file is closed at
            // the end of this scope, before it is read.
            QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MarkdownImport::maxFileBytes + 1));
        }
        const QString path = name.startsWith(u'/') ? name : folder.filePath(name);
        const MarkdownImport::Read read = MarkdownImport::readFile(path, Space::work, 0);
        QVERIFY(!read.document);
        QCOMPARE(int(read.refusal), refusal);
        QCOMPARE(MarkdownImport::refusalText(read.refusal, read.detail, false), text);
    }

    // What the export writes, pictures and all, comes back as the blocks it was
    // written from, under the title it was written with.
    void exportReadBack()
    {
        // The banner carries the title. It comes back as two blocks, the picture and then a
        // heading, so the eight blocks written are nine when read.
        const Block banner = pictureBlock(picture("JPEG"), true, QStringLiteral("Harbour & Co"));
        TovraDocument written = document({banner, textBlock(BlockType::TextSmall, "Café *stars*"),
            textBlock(BlockType::Image, "A gull"), textBlock(BlockType::Quote, "said\nso"),
            textBlock(BlockType::Code, "let x = 1"), Block::make(BlockType::Divider),
            checklistBlock({{"rope", true}, {"sail", false}}), pictureBlock(picture())});
        // The third block was made with its alt text alone; it gets its bytes here, before the
        // export.
        written.blocks[2].imageData = ImageData::fromBytes(picture());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Harbour & Co.md"));
        QVERIFY(!MarkdownFiles::writeDocument(written, path));

        const MarkdownImport::Read read = MarkdownImport::readFile(path, Space::work, 0);
        QVERIFY(read.document);
        QCOMPARE(read.document->title(), QStringLiteral("Harbour & Co"));
        QCOMPARE(describe(read.document->blocks),
            (QStringList {QStringLiteral("image [] %1 bytes").arg(picture("JPEG").size()),
                "heading: Harbour & Co", "body: Café *stars*",
                QStringLiteral("image [A gull] %1 bytes").arg(picture().size()), "quote: said\nso",
                "code: let x = 1", "divider", "checklist: [x] rope | [ ] sail",
                QStringLiteral("image [] %1 bytes").arg(picture().size())}));
        // The descriptions hold only sizes, so this also checks that the banner's JPEG was not
        // encoded anew on the way.
        QCOMPARE(read.document->blocks[0].imageData->bytes(), picture("JPEG"));
    }

    // Files come in whole, in order, while the space has room; the first that finds
    // it full stops the rest, none of which is stored. Archived documents make room.
    void limit_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("archived");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("imported");
        QTest::addColumn<QString>("summary");
        QTest::newRow("room for all") << 0 << 0 << 3 << 3 << "Imported 3 documents.";
        // With 3 of 5 places taken, the first two files fit. The third finds the space full, and
        // the fourth is left out with it.
        QTest::newRow("room for two of four")
            << 3 << 0 << 4 << 2
            << "Imported 2 of 4 files, then stopped: a space holds at most 5 documents (archive one to "
               "make room); 2 files not imported.";
        QTest::newRow("full") << 5 << 0 << 1 << 0
                              << "Nothing imported: a space holds at most 5 documents (archive one to make "
                                 "room); 1 file not imported.";
        // Of the 5 stored documents 2 are archived, so 3 count against the limit and both files
        // fit.
        QTest::newRow("archived ones make room") << 5 << 2 << 2 << 2 << "Imported 2 documents.";
    }
    void limit()
    {
        QFETCH(int, stored);
        QFETCH(int, archived);
        QFETCH(int, files);
        QFETCH(int, imported);
        QFETCH(QString, summary);
        QTemporaryDir folder;
        const QString store = folder.filePath(QStringLiteral("data.json"));
        writeStore(store, stored, archived);
        QStringList paths;
        for (int i = 0; i < files; ++i) {
            const QString path = folder.filePath(QStringLiteral("f%1.md").arg(i));
            // Each file has a picture folder of its own, so a picture must be looked up beside the
            // file that names it.
            QVERIFY(put(folder.filePath(QStringLiteral("f%1_files/p.png").arg(i)), picture()));
            QVERIFY(put(path, QStringLiteral("# File %1\n\n![](f%1_files/p.png)\n").arg(i).toUtf8()));
            paths.append(path);
        }
        {
            // The scope ends the state before the store is loaded again below, so what is checked
            // there comes from the disk.
            AppState state(store);
            QSignalSpy limitReached(&state, &AppState::documentLimitReached);
            QSignalSpy changed(&state, &AppState::documentsChanged);
            const MarkdownImportBatch::Outcome outcome
                = MarkdownImportBatch::run(state, paths, AppState::documentLimit);
            QCOMPARE(outcome.imported.size(), imported);
            // The file that found the space full counts as left out, together with those after it.
            QCOMPARE(outcome.leftOut.size(), files - imported);
            QCOMPARE(outcome.complete(), imported == files);
            QCOMPARE(MarkdownImportBatch::commandLineSummary(outcome, AppState::documentLimit), summary);
            // One change of the list: one save holds every document that came in.
            QCOMPARE(changed.size(), imported > 0 ? 1 : 0);
            // Writes the waiting save now; the load below would otherwise read the store as it was
            // before the import.
            state.flushPendingSave();
        }
        const StoreFile::LoadResult loaded = StoreFile::load(store);
        QCOMPARE(loaded.documents.size(), stored + imported);
        for (int i = 0; i < imported; ++i) {
            // New documents come after the stored ones, in the order of the files, so the first is
            // at index `stored`.
            const TovraDocument& document = loaded.documents[stored + i];
            QCOMPARE(document.title(), QStringLiteral("File %1").arg(i));
            QCOMPARE(describe(document.blocks),
                (QStringList {QStringLiteral("heading: File %1").arg(i),
                    QStringLiteral("image [] %1 bytes").arg(picture().size())}));
        }
    }

    // A space filled while the files were read: the documents that no longer fit are
    // not stored, and the state says the limit was reached.
    void spaceFilledMeanwhile()
    {
        QTemporaryDir folder;
        const QString store = folder.filePath(QStringLiteral("data.json"));
        // Takes 3 of the 5 places, which leaves room for both files at the time they are read.
        writeStore(store, 3);
        QStringList paths;
        for (int i = 0; i < 2; ++i) {
            paths.append(folder.filePath(QStringLiteral("f%1.md").arg(i)));
            QVERIFY(put(paths.last(), "text"));
        }
        AppState state(store);
        // Reading and storing are called as two steps here, so that the space can change between
        // them. Nothing is in the state yet after this one.
        MarkdownImportBatch::Read read = MarkdownImportBatch::read(paths, Space::work, 2, state.now());
        QCOMPARE(read.documents.size(), 2);
        // Takes the fourth place, so only one of the two documents already read still fits.
        state.createDocument(Space::work);
        // Set up after the document above was made, so that it counts only what storing the batch
        // emits.
        QSignalSpy limitReached(&state, &AppState::documentLimitReached);
        const MarkdownImportBatch::Outcome outcome
            = MarkdownImportBatch::store(state, std::move(read), AppState::documentLimit);
        QCOMPARE(outcome.imported.size(), 1);
        QCOMPARE(outcome.leftOut.size(), 1);
        // One signal for the whole batch.
        QCOMPARE(limitReached.size(), 1);
        // The space ends up exactly full: 3 stored, 1 made in between and 1 imported.
        QCOMPARE(state.countedDocuments(Space::work), AppState::documentLimit);
    }
};

int runMarkdownImportTests(int argc, char** argv)
{
    MarkdownImportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_markdownimport.moc"
