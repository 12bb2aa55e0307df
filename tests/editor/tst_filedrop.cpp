// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "DroppedFiles.h"
#include "EditHistory.h"
#include "PictureDrop.h"
#include "StoreCodec.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

// Checks how dropped files are classified and sorted, where the pointer puts them, and how dropped
// pictures reach the document. The table-driven tests write small files into one temporary
// directory and ask DroppedFiles for a kind, a sorting or a row. The later tests drive PictureDrop
// through enter, hover, insert and leave on a live editor, then wait for its finished signal,
// because the files are read in the background. Documents are compared in encoded form, so a
// difference in what would be stored fails the test. The declaration lets a Kind travel in a test
// data column.
Q_DECLARE_METATYPE(DroppedFiles::Kind)

// Files dragged onto the window: what each is, where pictures land by the pointer,
// and the pictures stored there, byte for byte, in one undo step.
class FileDropTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A document as the store would hold it.
    static QByteArray stored(const TovraDocument& document) { return encodeDocuments({document}); }

    // Opening with WriteOnly truncates, so a name used by an earlier row or test is simply
    // replaced. The file is closed when it goes out of scope, so the bytes are on disk before the
    // caller uses the path. A failure aborts the whole run, as a QVERIFY cannot return from a
    // function that gives a value.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("could not write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    // Each value streamed into a row must have exactly its column's type, hence the QByteArray
    // around literals; a bare literal becomes a QString. In the last row 1048575 letters put the
    // first byte of the two-byte character at the end of the first MiB and its second byte at the
    // start of the next.
    void kindOf_data()
    {
        using Kind = DroppedFiles::Kind;
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DroppedFiles::Kind>("kind");
        const QByteArray png = encodedPicture(3, 2);
        QTest::newRow("png") << "a.png" << png << Kind::Picture;
        QTest::newRow("jpeg") << "a.jpeg" << encodedPicture(3, 2, "JPEG") << Kind::Picture;
        QTest::newRow("upper-case suffix") << "A.PNG" << png << Kind::Picture;
        // The same bytes as in the first row, so the missing suffix is the one difference.
        QTest::newRow("png without a suffix, told by its bytes") << "picture" << png << Kind::Picture;
        // Whether it decodes is checked when it is read; its name says picture.
        QTest::newRow("text named .png") << "fake.png" << QByteArray("hello\n") << Kind::Picture;
        QTest::newRow("text") << "notes.txt" << QByteArray("hello\n") << Kind::Other;
        QTest::newRow("pdf") << "paper.pdf" << QByteArray("%PDF-1.4\n") << Kind::Other;
        QTest::newRow("markdown") << "a.md" << QByteArray("# Héllo\n") << Kind::Markdown;
        QTest::newRow("markdown, long suffix") << "a.markdown" << QByteArray("text\n") << Kind::Markdown;
        QTest::newRow("markdown, upper case") << "A.MD" << QByteArray("text\n") << Kind::Markdown;
        QTest::newRow("empty markdown") << "empty.md" << QByteArray() << Kind::Markdown;
        // In UTF-8 the byte E9 opens a three-byte sequence, and the line break after it cannot
        // continue one.
        QTest::newRow("markdown in Latin-1")
            << "latin.md" << QByteArray("caf\xe9\n") << Kind::MarkdownNotUtf8;
        // C3 opens a two-byte sequence and the file ends there, so the check has to look at what
        // is left over at the end.
        QTest::newRow("markdown ending inside a character")
            << "cut.md" << QByteArray("caf\xc3") << Kind::MarkdownNotUtf8;
        // C0 AF would spell the slash, which fits in one byte; UTF-8 forbids the longer form.
        QTest::newRow("markdown with an overlong sequence")
            << "overlong.md" << QByteArray("a\xc0\xaf") << Kind::MarkdownNotUtf8;
        // Large, with a character across the 1 MiB mark.
        QTest::newRow("markdown, character across slices")
            << "big.md" << (QByteArray((1 << 20) - 1, 'a') + "\xc3\xa9\n") << Kind::Markdown;
    }
    void kindOf()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(DroppedFiles::Kind, kind);
        QCOMPARE(DroppedFiles::kindOf(QUrl::fromLocalFile(write(name, bytes))), kind);
    }

    // The address decides before the name does: the first two URLs speak of PNG pictures, yet
    // neither is a local file.
    void kindOfWhatIsNoLocalFile()
    {
        using Kind = DroppedFiles::Kind;
        QCOMPARE(DroppedFiles::kindOf(QUrl(QStringLiteral("https://example.com/a.png"))), Kind::NotLocal);
        QCOMPARE(DroppedFiles::kindOf(QUrl(QStringLiteral("data:image/png;base64,AAAA"))), Kind::NotLocal);
        QCOMPARE(DroppedFiles::kindOf(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone.png")))),
            Kind::Missing);
        // A folder whose name ends like a picture's; judged by its suffix alone it would pass for
        // one.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.png")));
        QCOMPARE(DroppedFiles::kindOf(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("folder.png")))),
            Kind::Other);
    }

    // Pictures keep their order; over the document they are placed, elsewhere they are
    // refused; every refused file is named.
    void sort()
    {
        const QByteArray png = encodedPicture(3, 2);
        // The tests below pick from this list by index: 0 and 2 are pictures, 1 is text, 3 is good
        // Markdown, 4 is Markdown in Latin-1 and 5 is a web address. Picture b stands before a, so
        // sorting by name would show.
        const QList<QUrl> urls {QUrl::fromLocalFile(write(QStringLiteral("b.png"), png)),
            QUrl::fromLocalFile(write(QStringLiteral("notes.txt"), "x")),
            QUrl::fromLocalFile(write(QStringLiteral("a.png"), png)),
            QUrl::fromLocalFile(write(QStringLiteral("doc.md"), "# Doc\n")),
            QUrl::fromLocalFile(write(QStringLiteral("old.md"), "caf\xe9")),
            QUrl(QStringLiteral("https://example.com/c.png"))};
        const DroppedFiles::Sorted over = DroppedFiles::sort(urls, true);
        QCOMPARE(over.pictures, QStringList({m_dir.filePath("b.png"), m_dir.filePath("a.png")}));
        QCOMPARE(over.markdown, QStringList {m_dir.filePath("doc.md")});
        QVERIFY2(over.refusal.contains(u"“notes.txt”"), qPrintable(over.refusal));
        QVERIFY2(over.refusal.contains(u"“old.md”"), qPrintable(over.refusal));
        QVERIFY2(over.refusal.contains(u"on this computer"), qPrintable(over.refusal));
        // The web picture is refused by the general phrase checked above, without its address.
        QVERIFY(!over.refusal.contains(u"example.com"));
        // That phrase belongs to pictures dropped in the wrong place, and here they were accepted.
        QVERIFY(!over.refusal.contains(u"onto the document"));

        // The same list dropped outside the document: the pictures move to the refusal, the
        // Markdown is unaffected.
        const DroppedFiles::Sorted outside = DroppedFiles::sort(urls, false);
        QVERIFY(outside.pictures.isEmpty());
        QCOMPARE(outside.markdown, over.markdown);
        QVERIFY2(outside.refusal.contains(u"onto the document"), qPrintable(outside.refusal));

        // One picture and one Markdown file, both welcome over the document, leave the refusal
        // empty.
        const DroppedFiles::Sorted fine = DroppedFiles::sort({urls[0], urls[3]}, true);
        QCOMPARE(fine.refusal, QString());

        // Outside the document only a drag holding Markdown (UTF-8 or not) is taken.
        QVERIFY(DroppedFiles::takenOutsideDocument(urls));
        QVERIFY(DroppedFiles::takenOutsideDocument({urls[4]}));
        QVERIFY(!DroppedFiles::takenOutsideDocument({urls[0], urls[1], urls[5]}));
        QVERIFY(!DroppedFiles::takenOutsideDocument({}));
    }

    // With a row under the pointer, the result is that row, or the next one from the middle down:
    // 25 of 40 in row 0 gives 1, and exactly 20 in row 1 gives 2. A rowUnder of -1 means no row is
    // there; aboveRows then chooses between 0 and the end.
    void insertionRow_data()
    {
        QTest::addColumn<int>("rowUnder");
        QTest::addColumn<double>("yInRow");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<bool>("aboveRows");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("row");
        QTest::newRow("upper half of the first") << 0 << 5.0 << 40.0 << false << 3 << 0;
        QTest::newRow("lower half of the first") << 0 << 25.0 << 40.0 << false << 3 << 1;
        QTest::newRow("exactly the middle goes after") << 1 << 20.0 << 40.0 << false << 3 << 2;
        QTest::newRow("lower half of the last") << 2 << 39.0 << 40.0 << false << 3 << 3;
        QTest::newRow("above every block") << -1 << 0.0 << 0.0 << true << 3 << 0;
        QTest::newRow("below every block") << -1 << 0.0 << 0.0 << false << 3 << 3;
        QTest::newRow("empty document") << -1 << 0.0 << 0.0 << false << 0 << 0;
        // Row 7 no longer exists among 3. Its upper half would give 7, past the end, so the result
        // is held to the row count.
        QTest::newRow("a row that is gone") << 7 << 1.0 << 40.0 << false << 3 << 3;
    }
    void insertionRow()
    {
        QFETCH(int, rowUnder);
        QFETCH(double, yInRow);
        QFETCH(double, rowHeight);
        QFETCH(bool, aboveRows);
        QFETCH(int, rowCount);
        QFETCH(int, row);
        QCOMPARE(DroppedFiles::insertionRow(rowUnder, yInRow, rowHeight, aboveRows, rowCount), row);
    }

    // Two pictures dropped in the gap the drag showed: two image blocks there, in the
    // order dropped, each holding its file's bytes; nothing changed while the drag was
    // over the document; one undo takes both away.
    void picturesGoIntoTheGapShownAsOneStep_data()
    {
        QTest::addColumn<int>("rowUnder");
        QTest::addColumn<double>("yInRow");
        QTest::addColumn<bool>("aboveRows");
        QTest::addColumn<QString>("types");
        // The pointer is at 30 of 40 in row 1, the lower half of "one", so the gap is row 2.
        QTest::newRow("between the two bodies")
            << 1 << 30.0 << false << "textLarge,textSmall,image,image,textSmall";
        QTest::newRow("before the first block")
            << -1 << 0.0 << true << "image,image,textLarge,textSmall,textSmall";
        QTest::newRow("after the last block")
            << -1 << 0.0 << false << "textLarge,textSmall,textSmall,image,image";
    }
    // Follows one drag from start to end. The order matters: the save must settle first, the drag
    // must leave the document alone, and only the drop may change it.
    void picturesGoIntoTheGapShownAsOneStep()
    {
        QFETCH(int, rowUnder);
        QFETCH(double, yInRow);
        QFETCH(bool, aboveRows);
        QFETCH(QString, types);
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(BlockType::TextSmall, QStringLiteral("one")),
            makeBlock(BlockType::TextSmall, QStringLiteral("two"))});
        EditHistory* history = EditHistory::of(f.state.get());
        // Waits for the fixture's own save, so that a pending save seen after hovering could only
        // come from the drag.
        QTRY_VERIFY(!f.state->hasPendingSave());
        const TovraDocument before = f.document();
        QByteArray first = encodedPicture(5, 3);
        // Nineteen bytes after the picture's end, which decoding passes over. They would be lost
        // if the picture were encoded again on its way into the document.
        first.append("trailing bytes stay", 19);
        const QByteArray second = encodedPicture(2, 7, "JPEG");
        const QString a = write(QStringLiteral("first.png"), first);
        const QString b = write(QStringLiteral("second.jpg"), second);

        PictureDrop* drop = f.editor->pictureDrop();
        QSignalSpy rows(drop, &PictureDrop::rowChanged);
        // A drag of a text file shows no gap; one holding a picture does.
        const QUrl text = QUrl::fromLocalFile(write(QStringLiteral("notes.txt"), "text"));
        // Nothing in this drag can be placed, so hover gives -1 and no row change is announced.
        drop->enter({text});
        QCOMPARE(drop->hover(rowUnder, yInRow, 40, aboveRows), -1);
        QCOMPARE(rows.count(), 0);
        drop->enter({text, QUrl::fromLocalFile(a)});
        // Starts at the gap before the first block. In the row that drops there, the next hover
        // gives 0 again, so a second change cannot be counted on.
        drop->hover(0, 1, 40, false);
        drop->hover(rowUnder, yInRow, 40, aboveRows);
        QVERIFY(rows.count() >= 1);
        QVERIFY(drop->row() >= 0);
        QCOMPARE(stored(f.document()), stored(before));
        QVERIFY(!f.state->hasPendingSave());

        // Made before the insert, so the signal cannot be missed.
        QSignalSpy finished(drop, &PictureDrop::finished);
        drop->insert({a, b});
        // Leaving clears the shown gap while the files are still being read. The pictures must
        // land there all the same, so insert has to note the place when it is called.
        drop->leave();
        QCOMPARE(drop->row(), -1);
        QVERIFY(finished.wait());
        QCOMPARE(f.types(), typeList(types));
        // The index of the first image, for example 2 in
        // "textLarge,textSmall,image,image,textSmall"; the second file must follow directly.
        const int at = types.split(u',').indexOf(QStringLiteral("image"));
        QCOMPARE(f.block(at).imageData->bytes(), first);
        QCOMPARE(f.block(at + 1).imageData->bytes(), second);
        QVERIFY(f.block(at).id != f.block(at + 1).id);
        QVERIFY(!f.editor->pictureImport()->hasError());

        QVERIFY(history->undo());
        TovraDocument undone = f.document();
        // Undo stamps the document with a new time. With the old stamp put back, the rest must
        // match exactly.
        undone.updatedAt = before.updatedAt;
        QCOMPARE(stored(undone), stored(before));
    }

    // Of a drop whose files are no pictures after all, the rest go in and the import
    // alert names those refused; a drop of none stores nothing.
    void filesThatDoNotDecodeAreNamed()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title"))});
        const TovraDocument before = f.document();
        const QString fake = write(QStringLiteral("fake.png"), "no picture");
        // The start of the file still reads as a PNG, but its last 20 bytes are missing, so the
        // damage shows when it is decoded.
        const QString cut = write(QStringLiteral("cut.png"), encodedPicture(64, 64).chopped(20));
        const QString good = write(QStringLiteral("good.png"), encodedPicture(4, 4));
        PictureDrop* drop = f.editor->pictureDrop();
        QSignalSpy finished(drop, &PictureDrop::finished);

        // With no usable file the drop still has to signal that it finished, or the wait would
        // time out.
        drop->insert({fake, cut});
        QVERIFY(finished.wait());
        QCOMPARE(stored(f.document()), stored(before));
        const QString error = f.editor->pictureImport()->error();
        QVERIFY2(error.contains(u"fake.png") && error.contains(u"cut.png"), qPrintable(error));

        // Without this, the check for "fake.png" after the next drop could pass on the message of
        // this one.
        f.editor->pictureImport()->clearError();
        drop->insert({fake, good});
        QVERIFY(finished.wait());
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,image")));
        QVERIFY(f.editor->pictureImport()->error().contains(u"fake.png"));
        QVERIFY(!f.editor->pictureImport()->error().contains(u"good.png"));
    }

    // The gap is held by the block before it: blocks added above while the files
    // are read do not shift the pictures elsewhere, and a gap whose block went
    // puts them at the end.
    void gapFollowsItsBlock()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(BlockType::TextSmall, QStringLiteral("one")),
            makeBlock(BlockType::TextSmall, QStringLiteral("two"))});
        const QString path = write(QStringLiteral("p.png"), encodedPicture(4, 4));
        PictureDrop* drop = f.editor->pictureDrop();
        QSignalSpy finished(drop, &PictureDrop::finished);

        drop->enter({QUrl::fromLocalFile(path)});
        // At 30 of 40 in row 1 the gap is row 2, held by "one".
        drop->hover(1, 30, 40, false); // after "one"
        drop->insert({path});
        // Before the worker's result is delivered: a block goes in at the top.
        TovraDocument copy = f.document();
        // Moves "one" from index 1 to 2, so the picture belongs at 3. Row 2, as first computed,
        // would now lie before "one".
        copy.blocks.prepend(makeBlock(BlockType::TextSmall, QStringLiteral("new")));
        f.state->updateDocument(copy);
        // The result arrives through the event loop, which first runs again in this wait; the edit
        // above is therefore in place before it.
        QVERIFY(finished.wait());
        QCOMPARE(f.contents(), QStringList({"new", "Title", "one", "", "two"}));
        QCOMPARE(f.block(3).type, BlockType::Image);

        // The blocks are now "new", "Title", "one", the picture and "two". The drag was not left,
        // so it can hover again without another enter.
        drop->hover(1, 30, 40, false); // after "Title"
        drop->insert({path});
        copy = f.document();
        // Takes away "Title", the block that held the gap.
        copy.blocks.removeAt(1);
        f.state->updateDocument(copy);
        QVERIFY(finished.wait());
        QCOMPARE(f.types().last(), BlockType::Image);
        // Five blocks, less the removed one, plus the new picture.
        QCOMPARE(f.types().size(), 5);
    }
};

// The result is the number of failed tests, so 0 means that all passed.
int runFileDropTests(int argc, char** argv)
{
    FileDropTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filedrop.moc"
