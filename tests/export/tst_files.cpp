// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFileNames.h"
#include "ExportTestSupport.h"
#include "MarkdownFiles.h"
#include "PictureFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <sys/stat.h>

using namespace ExportTest;

// Checks how exported documents get their names and reach the disk: title to file stem, clashing
// stems made distinct, picture bytes to extension, then whole documents written into temporary
// folders and read back. Slots ending in _data fill a table, and Qt Test runs the slot of the same
// name once per row, fetching the columns by name. The writing tests pass a Written struct to
// collect the paths and errors, and compare these with what is on disk. The declaration below lets
// TovraDocument be a column type and has to stay outside any namespace.
Q_DECLARE_METATYPE(TovraDocument)

namespace {
// Gives a marker text instead of empty bytes when the file can't be opened, so a missing file
// doesn't pass for an empty one where a test expects "".
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
}

// File names of exported documents, picture formats and the files on disk.
class ExportFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void safeStem_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stem");
        QTest::newRow("plain") << "Trip to Lisbon"
                               << "Trip to Lisbon";
        // The slash would otherwise split the name into a folder and a file, so it becomes a dash.
        QTest::newRow("slash") << "Plans 2024/25"
                               << "Plans 2024-25";
        QTest::newRow("characters other systems refuse") << "a\\b:c*d?e\"f<g>h|i"
                                                         << "a-b-c-d-e-f-g-h-i";
        // Leading and trailing dots are dropped, which leaves nothing of this title, and an empty
        // stem falls back to "Untitled". Used as it stands, ".." would name the parent folder.
        QTest::newRow("dot dot") << ".."
                                 << "Untitled";
        QTest::newRow("dot") << "."
                             << "Untitled";
        // A leading dot would hide the file on Unix systems.
        QTest::newRow("hidden") << ".profile"
                                << "profile";
        QTest::newRow("trailing dots and spaces") << "Wait... "
                                                  << "Wait";
        QTest::newRow("empty") << ""
                               << "Untitled";
        QTest::newRow("blank") << " \n\t "
                               << "Untitled";
        QTest::newRow("line breaks and runs of spaces") << "  Two\nlines   here "
                                                        << "Two lines here";
        // The literal is in pieces because b and c are hexadecimal digits: written in one, "\x01b"
        // would be read as a single escape.
        QTest::newRow("control characters") << QString("a\x01"
                                                       "b\x7f"
                                                       "c")
                                            << "a-b-c";
        QTest::newRow("unicode kept") << "Café 🎉 日記"
                                      << "Café 🎉 日記";
    }
    void safeStem()
    {
        QFETCH(QString, title);
        QFETCH(QString, stem);
        QCOMPARE(ExportFileNames::safeStem(title), stem);
    }

    void longTitleCutAtACharacter()
    {
        // Cut to at most 200 bytes of UTF-8, never inside a character: 90 two-byte
        // letters and then three-byte ones, and letters with a combining accent.
        const QString title = QString(90, QChar(0xE9)) + QString(20, QChar(0x65E5));
        // The 90 letters take 180 bytes and six three-byte ones bring that to 198. A seventh would
        // make 201, so 96 characters stay.
        QCOMPARE(ExportFileNames::safeStem(title), title.first(96));
        const QString accented = QString::fromUtf8("e\u0301").repeated(100);
        // Each letter with its accent is two QChars and three bytes, so 66 pairs make 198 bytes
        // and 132 QChars. A bare "e" would still fit at 199, but would be parted from its accent.
        QCOMPARE(ExportFileNames::safeStem(accented), accented.first(132));
        // With one byte a letter the limit is met exactly: 200 bytes are allowed, not just fewer
        // than 200.
        QCOMPARE(ExportFileNames::safeStem(QString(300, u'a')), QString(200, u'a'));
    }

    void fileTitle_data()
    {
        QTest::addColumn<TovraDocument>("document");
        QTest::addColumn<QString>("title");
        QTest::newRow("heading") << document(
            {textBlock(BlockType::TextLarge, "Plans"), textBlock(BlockType::TextSmall, "body")})
                                 << "Plans";
        // The banner title wins over the heading, even though the heading's block comes first.
        QTest::newRow("banner title")
            << document({textBlock(BlockType::TextLarge, "Plans"), pictureBlock(pngBytes(), true, "Banner")})
            << "Banner";
        // The empty first line is passed over, and the spaces around the chosen line are trimmed.
        QTest::newRow("a spark: its first line")
            << document({textBlock(BlockType::TextSmall, "\n  Call the framer  \nabout the print")})
            << "Call the framer";
        // A heading of spaces counts as blank and the divider has no text, so the search goes on
        // to the quote.
        QTest::newRow("blank heading: the first text") << document({textBlock(BlockType::TextLarge, " "),
            Block::make(BlockType::Divider), textBlock(BlockType::Quote, "To be")})
                                                       << "To be";
        // Twelve words with the spaces between them make 59 characters; a thirteenth would make
        // 64. The cut falls between words and leaves no trailing space.
        QTest::newRow("long first line cut at a word")
            << document({textBlock(BlockType::TextSmall, QString("word ").repeated(20))})
            << QString("word ").repeated(12).trimmed();
        QTest::newRow("nothing written")
            << document({textBlock(BlockType::TextLarge, ""), textBlock(BlockType::TextSmall, "")})
            << "Untitled";
    }
    void fileTitle()
    {
        QFETCH(TovraDocument, document);
        QFETCH(QString, title);
        QCOMPARE(ExportFileNames::fileTitle(document), title);
    }

    // In another language an untitled document is shown with another word, and its
    // file is still named by its first line.
    void fileTitleInAnotherLanguage()
    {
        class German : public QTranslator {
        public:
            // A QTranslator with no file loaded reports itself empty; this one has a word to give,
            // so it has to say otherwise.
            [[nodiscard]] bool isEmpty() const override { return false; }
            [[nodiscard]] QString translate(
                const char*, const char* source, const char* = nullptr, int = -1) const override
            {
                // A null string tells Qt that there is no translation here, so any other text
                // stays as it would be without this translator.
                return QLatin1String(source) == QLatin1String("Untitled") ? QStringLiteral("Unbenannt")
                                                                          : QString();
            }
        } german;
        QCoreApplication::installTranslator(&german);
        const TovraDocument untitled = document({textBlock(BlockType::TextSmall, "Call the framer")});
        // Shows that the translator is in effect. Without this, the next comparison could pass
        // with the English word still in use.
        QCOMPARE(untitled.title(), QStringLiteral("Unbenannt"));
        QCOMPARE(ExportFileNames::fileTitle(untitled), QStringLiteral("Call the framer"));
        // The translator is installed for the whole application, so it is taken out before the
        // tests that follow.
        QCoreApplication::removeTranslator(&german);
    }

    void uniqueStems()
    {
        // Names are compared without regard to case, but keep their own: "notes" clashes with
        // "Notes" and becomes "notes (2)". The third "Notes" finds 2 taken and gets 3, and a title
        // that is itself "Notes (2)" clashes with "notes (2)" and gets a suffix of its own. Stems
        // are made safe before they are compared, so "a/b" and "a-b" clash as well.
        QCOMPARE(
            ExportFileNames::uniqueStems({"Notes", "notes", "Notes", "Notes (2)", "", "..", "a/b", "a-b"}),
            QStringList({"Notes", "notes (2)", "Notes (3)", "Notes (2) (2)", "Untitled", "Untitled (2)",
                "a-b", "a-b (2)"}));
    }

    void pictureExtension_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("extension");
        QTest::newRow("png") << pngBytes() << "png";
        QTest::newRow("jpeg") << jpegBytes() << "jpg";
        QTest::newRow("gif") << QByteArray("GIF89a\1\0\1\0") << "gif";
        // The length is given because the bytes hold zeros, at which a QByteArray made from a
        // plain literal would end.
        QTest::newRow("webp") << QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16) << "webp";
        // RIFF is a container for other formats too, so the first four bytes don't settle it; the
        // name at byte 8 has to be WEBP.
        QTest::newRow("riff that is no webp") << QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) << "bin";
        QTest::newRow("bmp") << QByteArray("BM\0\0\0\0\0\0\0\0", 10) << "bmp";
        QTest::newRow("tiff") << QByteArray("II*\0\x08\0\0\0", 8) << "tiff";
        // The literal is split so that the "f" of "ftyp" isn't taken as a further digit of "\x1c".
        QTest::newRow("avif") << QByteArray("\0\0\0\x1c"
                                            "ftypavif",
            12) << "avif";
        QTest::newRow("svg") << QByteArray(
            "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>")
                             << "svg";
        QTest::newRow("text") << QByteArray("hello, this is not a picture") << "bin";
        QTest::newRow("empty") << QByteArray() << "bin";
    }
    void pictureExtension()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, extension);
        // The leading :: reaches the function under test; the bare name would find this slot
        // instead.
        QCOMPARE(::pictureExtension(head), extension);
    }

    void writeDocumentWithPictures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A picture well over 100000 bytes, so that the comparison below covers more than a short
        // header.
        const QByteArray png = pngBytes() + QByteArray(100000, '\7');
        const TovraDocument doc = document({pictureBlock(jpegBytes(), true, "Banner"),
            textBlock(BlockType::TextLarge, "Trip"), pictureBlock(png)});
        const QString markdownPath = dir.filePath("My trip.md");
        MarkdownFiles::Written written;
        QCOMPARE(MarkdownFiles::writeDocument(doc, markdownPath, &written), std::nullopt);
        // The Markdown file is listed first, then the pictures in block order, numbered from 1.
        // The extension follows the bytes, so the numbering runs on across formats.
        QCOMPARE(written.files,
            QStringList({markdownPath, dir.filePath("My trip_files/picture-1.jpg"),
                dir.filePath("My trip_files/picture-2.png")}));
        // The space in the folder name is written as %20 in the links but stays a space on disk.
        // The banner title takes the top heading level, which moves "Trip" down to the second.
        QCOMPARE(readAll(markdownPath),
            "![Picture 1](My%20trip_files/picture-1.jpg)\n\n# Banner\n\n## Trip\n\n![Picture "
            "2](My%20trip_files/picture-2.png)\n");
        // Indexing is in range here because a failed comparison of the list above would already
        // have ended the test.
        QCOMPARE(readAll(written.files[1]), jpegBytes());
        QCOMPARE(readAll(written.files[2]), png);
        // No temporary file is left behind, and the files are readable like any other.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"My trip.md", "My trip_files"}));
        // The mask can be read only by setting it, so a value is put in and the old one restored
        // at once.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(markdownPath).constData(), &info), 0);
        // New files get 0666 less the mask, for example 0644 with a mask of 022. A file made
        // private while being written, as temporary files often are, would fail here.
        QCOMPARE(info.st_mode & 0777, 0666 & ~mask);

        // Exporting again replaces the files.
        const TovraDocument shorter = document({textBlock(BlockType::TextSmall, "Shorter")});
        QCOMPARE(MarkdownFiles::writeDocument(shorter, markdownPath), std::nullopt);
        QCOMPARE(readAll(markdownPath), "Shorter\n");
    }

    void failuresNameThePath()
    {
        QTemporaryDir dir;
        const TovraDocument doc = document({textBlock(BlockType::TextSmall, "x"), pictureBlock(pngBytes())});
        // The folder for the pictures is taken by a file.
        QFile blocker(dir.filePath("Doc_files"));
        // Opening for writing is what creates the file that blocks the folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const std::optional<QString> error = MarkdownFiles::writeDocument(doc, dir.filePath("Doc.md"));
        QVERIFY(error);
        QVERIFY2(error->contains(dir.filePath("Doc_files")), qPrintable(*error));
        // The document fails as a whole: no Markdown file stays behind that would link to pictures
        // that were not written.
        QVERIFY(!QFile::exists(dir.filePath("Doc.md")));

        // The writer doesn't create the target folder itself; a missing one is reported as an
        // error.
        const std::optional<QString> missing
            = MarkdownFiles::writeDocument(doc, dir.filePath("no such folder/Doc.md"));
        QVERIFY(missing);
    }

    // A link where an exported file or the pictures folder would go is refused and
    // left as it is, with what it points at; the other documents are written.
    void linksAreNotFollowed_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("the Markdown file") << "Doc.md" << false;
        QTest::newRow("the pictures folder") << "Doc_files" << true;
        QTest::newRow("a picture") << "Doc_files/picture-1.png" << false;
        QTest::newRow("a link to nothing") << "Doc.md" << false;
    }
    void linksAreNotFollowed()
    {
        QFETCH(QString, link);
        QFETCH(bool, toFolder);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        QVERIFY(dir.isValid() && elsewhere.isValid());
        const QString victim = elsewhere.filePath(toFolder ? "folder" : "notes.txt");
        if (toFolder)
            QVERIFY(QDir().mkdir(victim));
        else if (QTest::currentDataTag() != QLatin1String("a link to nothing")) {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        // For the picture row this makes Doc_files a real folder, so that the link inside it can
        // be created. In the other rows the folder is there already.
        QDir().mkpath(QFileInfo(dir.filePath(link)).absolutePath());
        // The first argument is what the link points at and the second is the link. The target
        // need not exist, which the last row relies on.
        QVERIFY(QFile::link(victim, dir.filePath(link)));

        const QList<TovraDocument> documents {
            document({textBlock(BlockType::TextLarge, "Doc"), pictureBlock(pngBytes())}),
            document({textBlock(BlockType::TextLarge, "Other")}),
        };
        MarkdownFiles::Written written;
        const std::optional<QString> error = MarkdownFiles::writeDocuments(documents, dir.path(), &written);
        // The error names the link itself, not the document or the link's target.
        QCOMPARE(error, dir.filePath(link) + " is a link; not replaced");
        QCOMPARE(written.errors, QStringList {*error});
        // The refused document adds nothing to the list, and the one after it is still written.
        QCOMPARE(written.files, QStringList {dir.filePath("Other.md")});
        QCOMPARE(readAll(dir.filePath("Other.md")), "# Other\n");

        QCOMPARE(QFileInfo(dir.filePath(link)).symLinkTarget(), victim);
        // Writing through the link would show here as an extra entry, or, for the link to nothing,
        // as a newly created target.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QTest::currentDataTag() == QLatin1String("a link to nothing")
                ? QStringList()
                : QStringList {QFileInfo(victim).fileName()});
        if (toFolder)
            QVERIFY(QDir(victim).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        else if (QFile::exists(victim))
            QCOMPARE(readAll(victim), "mine");
        // A refused document leaves none of its files, and no temporary file is left.
        const QStringList left
            = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Doc.md may be there only in the rows where it is the link that the test made.
        QVERIFY2(!left.contains("Doc.md") || link == "Doc.md", qPrintable(left.join(", ")));
        QVERIFY2(std::none_of(
                     left.cbegin(), left.cend(), [](const QString& name) { return name.contains(".tmp-"); }),
            qPrintable(left.join(", ")));

        // A single document chosen in the app is refused the same way.
        QCOMPARE(MarkdownFiles::writeDocument(documents.first(), dir.filePath("Doc.md")), error);
    }

    void writeEveryDocument()
    {
        QTemporaryDir dir;
        // The first two documents share a title but not a space. All go into one folder, so the
        // second still needs a suffix.
        const QList<TovraDocument> documents {
            document({textBlock(BlockType::TextLarge, "Plans/2024"), pictureBlock(pngBytes())}, Space::work),
            document({textBlock(BlockType::TextLarge, "Plans/2024")}, Space::ideas),
            document({textBlock(BlockType::TextLarge, "..")}, Space::journal),
            document({textBlock(BlockType::TextLarge, "")}, Space::journal),
        };
        MarkdownFiles::Written written;
        QCOMPARE(MarkdownFiles::writeDocuments(documents, dir.path(), &written), std::nullopt);
        QCOMPARE(written.files,
            QStringList({dir.filePath("Plans-2024.md"), dir.filePath("Plans-2024_files/picture-1.png"),
                dir.filePath("Plans-2024 (2).md"), dir.filePath("Untitled.md"),
                dir.filePath("Untitled (2).md")}));
        // Only the file name is made safe; the heading inside keeps its slash, as ".." is kept in
        // the next file.
        QCOMPARE(readAll(dir.filePath("Plans-2024 (2).md")), "# Plans/2024\n");
        QCOMPARE(readAll(dir.filePath("Untitled.md")), "# ..\n");
        // A document with nothing written still gets its file, and that file is empty.
        QCOMPARE(readAll(dir.filePath("Untitled (2).md")), "");
    }
};

// An application object has to exist before this is called, since one of the tests installs a
// translator on it. The result is 0 when all tests passed.
int runExportFilesTests(int argc, char** argv)
{
    ExportFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_files.moc"
