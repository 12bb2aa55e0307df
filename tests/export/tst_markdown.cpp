// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportTestSupport.h"
#include "MarkdownDocument.h"
#include "MarkdownReader.h"
#include "MarkdownText.h"
#include "MarkdownTrickyTexts.h"

#include <QTest>

using namespace ExportTest;

// Builds documents from blocks, exports them with documentToMarkdown and checks the result from
// two sides: the exact Markdown text, and what cmark-gfm reads back from it. The _data functions
// supply the rows, and the test function of the same name fetches one row per run. The escaping
// and code block tests give no exact text; they rely on the reader returning the original
// characters. The last tests cover the pictures exported beside the text, and the clipboard form,
// which has none.
Q_DECLARE_METATYPE(TovraDocument)

// A document's Markdown, and what a real CommonMark reader makes of it.
class MarkdownTest : public QObject {
    Q_OBJECT

    static void compareReading(const QString& markdown, const QStringList& expected)
    {
        // Tells a reader that did not run from one that found nothing. Without it, a row that
        // expects an empty reading would pass with no reader at all. A failed check here leaves
        // only this helper, not the test that called it.
        bool ran = false;
        const QStringList reading = MarkdownReader::read(markdown, &ran);
        QVERIFY2(ran, "cmark-gfm could not be run");
        QCOMPARE(reading, expected);
    }

private Q_SLOTS:
    void documents_data()
    {
        // The input, the exact export, and the reading: one string for each heading, paragraph,
        // list, list item, picture and so on, in document order.
        QTest::addColumn<TovraDocument>("document");
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("reading");

        // A line break inside a block is written as a backslash at the line's end, CommonMark's
        // hard break. A bare line end would be a soft break, which may be shown as a space.
        QTest::newRow("heading and body with line breaks")
            << document({textBlock(BlockType::TextLarge, "Trip"),
                   textBlock(BlockType::TextSmall, "Day one\nDay two")})
            << "# Trip\n\nDay one\\\nDay two\n"
            << QStringList {"heading 1: Trip", "paragraph: Day one\nDay two"};
        // A truly blank line would end the paragraph, so the empty line carries a backslash of its
        // own.
        QTest::newRow("empty line inside a body")
            << document({textBlock(BlockType::TextSmall, "above\n\nbelow")}) << "above\\\n\\\nbelow\n"
            << QStringList {"paragraph: above\n\nbelow"};
        QTest::newRow("quote on every line")
            << document({textBlock(BlockType::Quote, "To be\nor not")}) << "> To be\\\n> or not\n"
            << QStringList {"quote paragraph: To be\nor not"};
        // The longest run of backticks in the code is four, so the fence has five: a run shorter
        // than the opening fence cannot close it.
        QTest::newRow("code fenced past its backticks")
            << document({textBlock(BlockType::Code, "a ``` b\n````")}) << "`````\na ``` b\n````\n`````\n"
            << QStringList {"code: a ``` b\n````\n"};
        // The blank line above the dashes matters: directly under "a" they would make it a
        // second-level heading.
        QTest::newRow("divider between paragraphs")
            << document({textBlock(BlockType::TextSmall, "a"), Block::make(BlockType::Divider),
                   textBlock(BlockType::TextSmall, "b")})
            << "a\n\n---\n\nb\n"
            << QStringList {"paragraph: a", "divider", "paragraph: b"};
        QTest::newRow("checklist") << document({checklistBlock({{"milk", false}, {"bread", true}})})
                                   << "- [ ] milk\n- [x] bread\n"
                                   << QStringList {"list", "- [ ] milk", "- [x] bread"};
        // Two lists with the same marker and only a blank line between them would be read as one,
        // so the marker changes from "-" to "*". The empty text block before the third list writes
        // nothing, so that list follows the second directly and has to change back to "-".
        QTest::newRow("two checklists stay two lists")
            << document({checklistBlock({{"a", false}}), checklistBlock({{"b", true}}),
                   textBlock(BlockType::TextSmall, ""), checklistBlock({{"c", false}})})
            << "- [ ] a\n\n* [x] b\n\n- [ ] c\n"
            << QStringList {"list", "- [ ] a", "list", "- [x] b", "list", "- [ ] c"};
        // The second line of an item is indented by two spaces, the width of "- ", to line up with
        // the item's content.
        QTest::newRow("empty and multi-line items")
            << document({checklistBlock({{"", false}, {"one\ntwo", true}})}) << "- [ ] \n- [x] one\\\n  two\n"
            << QStringList {"list", "- [ ] ", "- [x] one\ntwo"};
        // The number counts pictures, not blocks, and the extension follows the picture's format.
        // The space in the folder name is written as %20, because a bare link destination cannot
        // hold a space; the reading shows it decoded.
        QTest::newRow("pictures numbered with their format")
            << document({pictureBlock(pngBytes()), textBlock(BlockType::TextSmall, "x"),
                   pictureBlock(jpegBytes())})
            << "![Picture 1](My%20Trip_files/picture-1.png)\n\nx\n\n![Picture "
               "2](My%20Trip_files/picture-2.jpg)\n"
            << QStringList {"image [Picture 1] My Trip_files/picture-1.png", "paragraph: x",
                   "image [Picture 2] My Trip_files/picture-2.jpg"};
        QTest::newRow("banner: picture, then its title as the heading")
            << document(
                   {pictureBlock(pngBytes(), true, "Summer [2024]"), textBlock(BlockType::TextSmall, "body")})
            << "![Picture 1](My%20Trip_files/picture-1.png)\n\n# Summer \\[2024\\]\n\nbody\n"
            << QStringList {"image [Picture 1] My Trip_files/picture-1.png", "heading 1: Summer [2024]",
                   "paragraph: body"};
        // The banner's title is the document's: the one first-level heading.
        QTest::newRow("banner over headings: they are a level below its title")
            << document({pictureBlock(pngBytes(), true, "Sunset banner"),
                   textBlock(BlockType::TextLarge, "Trip"), textBlock(BlockType::TextSmall, "body"),
                   textBlock(BlockType::TextLarge, "Two\nlines")})
            << "![Picture 1](My%20Trip_files/picture-1.png)\n\n# Sunset banner\n\n## "
               "Trip\n\nbody\n\nTwo\\\nlines\n---\n"
            << QStringList {"image [Picture 1] My Trip_files/picture-1.png", "heading 1: Sunset banner",
                   "heading 2: Trip", "paragraph: body", "heading 2: Two\nlines"};
        // A title of spaces alone makes no heading, and a title on a picture that is not full
        // width is not written. Both pictures still get their link and number.
        QTest::newRow("banner without a title, and a picture with a title but not full width")
            << document({pictureBlock(pngBytes(), true, "  "), pictureBlock(pngBytes(), false, "Hidden")})
            << "![Picture 1](My%20Trip_files/picture-1.png)\n\n![Picture 2](My%20Trip_files/picture-2.png)\n"
            << QStringList {"image [Picture 1] My Trip_files/picture-1.png",
                   "image [Picture 2] My Trip_files/picture-2.png"};
        // A heading that starts with "#" holds one line only, so several lines take the underlined
        // form: "===" for the first level, "---" for the second. The line break at the end of the
        // text is dropped.
        QTest::newRow("heading of several lines")
            << document({textBlock(BlockType::TextLarge, "Two\nlines\n")}) << "Two\\\nlines\n===\n"
            << QStringList {"heading 1: Two\nlines"};
        // With nothing to write, the export is an empty string, without even a line end.
        QTest::newRow("empty blocks and a placeholder picture are left out")
            << document({textBlock(BlockType::TextLarge, ""), textBlock(BlockType::TextSmall, " \n "),
                   textBlock(BlockType::Quote, ""), textBlock(BlockType::Code, ""),
                   Block::make(BlockType::Image), checklistBlock({}), Block::make(BlockType::Sticky)})
            << QString() << QStringList {};
        // No banner title here, so both large text blocks stay first-level headings.
        QTest::newRow("every kind in a row")
            << document({textBlock(BlockType::TextLarge, "T"), textBlock(BlockType::Quote, "q"),
                   checklistBlock({{"t", false}}), textBlock(BlockType::Code, "c"),
                   Block::make(BlockType::Divider), textBlock(BlockType::TextLarge, "Second heading"),
                   textBlock(BlockType::TextSmall, "p")})
            << "# T\n\n> q\n\n- [ ] t\n\n```\nc\n```\n\n---\n\n# Second heading\n\np\n"
            << QStringList {"heading 1: T", "quote paragraph: q", "list", "- [ ] t", "code: c\n", "divider",
                   "heading 1: Second heading", "paragraph: p"};
    }
    void documents()
    {
        QFETCH(TovraDocument, document);
        QFETCH(QString, markdown);
        QFETCH(QStringList, reading);
        // This folder name is the one the links in the rows expect.
        const MarkdownExport exported = documentToMarkdown(document, QStringLiteral("My Trip_files"));
        // Compared first: if the text differs, the test ends here and the reader is not started.
        QCOMPARE(exported.markdown, markdown);
        compareReading(exported.markdown, reading);
    }

    // Text that would read as structure is escaped, in every kind of block that holds
    // text, and reads back as exactly itself.
    void escaping_data() { MarkdownTrickyTexts::addRows(); }
    void escaping()
    {
        QFETCH(QString, text);
        // What each kind of block reads as; a reader cannot hold a line break at the
        // end of a paragraph, so those are dropped.
        const QString trimmed = MarkdownText::trimmedLineBreaks(text).toString();
        // The banner uses the text twice, as its title and as its alt text, so one block tests
        // both the heading and the picture's label.
        Block banner = pictureBlock(pngBytes(), true, text);
        banner.content = text; // the alt text
        // One export holds the text in several kinds of block at once, so a mark left unescaped in
        // one block can also show up as a wrong reading of the next.
        const TovraDocument doc = document({
            textBlock(BlockType::TextSmall, text),
            textBlock(BlockType::Quote, text),
            textBlock(BlockType::TextLarge, text),
            checklistBlock({{text, true}, {text, false}}),
            banner,
        });
        const MarkdownExport exported = documentToMarkdown(doc, QStringLiteral("pictures"));
        if (text.contains(u'\r')) {
            // XML cannot carry a carriage return to the test: it must just be no line end.
            QVERIFY(!exported.markdown.contains(u'\r'));
            return;
        }
        // Alt text is kept on one line: "a\nb" becomes "a b". If only white space is left, the
        // numbered name takes its place.
        QString alt = text;
        alt.replace(u'\n', u' ');
        if (alt.trimmed().isEmpty())
            alt = QStringLiteral("Picture 1");
        // The banner's title is the document's, so the heading is a level below it.
        QStringList expected {"paragraph: " + trimmed, "quote paragraph: " + trimmed, "heading 2: " + trimmed,
            "list", "- [x] " + trimmed, "- [ ] " + trimmed, "image [" + alt + "] pictures/picture-1.png",
            "heading 1: " + trimmed};
        // The paragraph, the quote and both headings disappear for a blank text, while the
        // checklist items and the picture remain. The second trim is for spaces, so that a text
        // such as " \n " also counts as blank.
        if (MarkdownText::trimmedLineBreaks(text).trimmed().isEmpty()) // blank text blocks are left out
            expected = QStringList {
                "list", "- [x] " + trimmed, "- [ ] " + trimmed, "image [" + alt + "] pictures/picture-1.png"};
        compareReading(exported.markdown, expected);
    }

    // Escapes only where they are needed, so that the file stays readable.
    void readableEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markdown");
        // Each of these characters can be a mark, but not where it stands here: "&" begins no
        // entity, "<" is followed by a space, "_" is inside a word, "-" and "+" are not at a line
        // start.
        QTest::newRow("plain prose") << "Tom & Jerry, 3 < 4, snake_case, 2 + 2 - 1 = 3!"
                                     << "Tom & Jerry, 3 < 4, snake_case, 2 + 2 - 1 = 3!";
        // In "1." the point is escaped and not the digit, since a backslash before a digit is just
        // a backslash. The "=" needs its escape because it would turn the lines above it into a
        // heading.
        QTest::newRow("line starts") << "# a\n> b\n- c\n1. d\n="
                                     << "\\# a\\\n\\> b\\\n\\- c\\\n1\\. d\\\n\\=";
        // "~" and "|" are included for GitHub's extensions, strikethrough and tables.
        QTest::newRow("inline marks") << "*a* _b_ `c` [d] ~e~ |f|"
                                      << "\\*a\\* \\_b\\_ \\`c\\` \\[d\\] \\~e\\~ \\|f\\|";
        // Inside the angle brackets the underscore stays as it is, because a backslash there would
        // become part of the address. The full stop that ends the sentence stays outside the link.
        QTest::newRow("url as an autolink") << "see https://example.com/a_b."
                                            << "see <https://example.com/a_b>.";
        QTest::newRow("www is not linked") << "www.example.org"
                                           << "www\\.example.org";
        // A reader strips spaces at both ends of a paragraph. Writing the outermost one on each
        // side as an entity is enough, because the space next to it is then no longer at the edge.
        QTest::newRow("kept spaces") << "  a  "
                                     << "&#32; a &#32;";
        // Only the "<" can begin a tag or a comment, so the ">" is left alone.
        QTest::newRow("html") << "<b> and <!--"
                              << "\\<b> and \\<!--";
    }
    void readableEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, markdown);
        // Calls the escaping function directly and compares its text alone; no reader is involved.
        QCOMPARE(MarkdownText::paragraph(text), markdown);
    }

    void codeBlocks_data()
    {
        // One column is enough: the expected reading is the code itself.
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << "int main() {}";
        // The longest run has five backticks, so the fence must have more.
        QTest::newRow("backtick runs") << "```\n`````\n`x`";
        // A fence of backticks is not closed by tildes, so these lines are plain content.
        QTest::newRow("tilde fence inside") << "~~~\nx\n~~~";
        QTest::newRow("indentation and tabs") << "    four\n\ttab\n  \t mixed  ";
        QTest::newRow("blank lines at both ends") << "\n\nmiddle\n\n";
        QTest::newRow("markdown and html inside") << "# h\n> q\n- l\n<div>&amp; *x*</div>\n---";
        // Spaces alone count as code and are kept, while a text block of blanks is left out.
        QTest::newRow("only spaces") << "   ";
        // Escapes have no meaning inside a code block, so the backslashes must come out neither
        // doubled nor removed.
        QTest::newRow("backslashes") << "C:\\dir\\ \\\n\\";
        QTest::newRow("carriage returns") << "a\r\nb\rc & <d>";
    }
    void codeBlocks()
    {
        QFETCH(QString, code);
        const QString markdown
            = documentToMarkdown(document({textBlock(BlockType::Code, code)}), {}).markdown;
        // The reader gives the lines back with a line break after the last one.
        compareReading(markdown, {"code: " + code + "\n"});
    }

    void picturesKeepTheirBytes()
    {
        const QByteArray png = pngBytes();
        const QByteArray jpeg = jpegBytes();
        // The third picture has no image data, so it must be missing from the exported list as
        // well as from the text.
        const TovraDocument doc = document(
            {pictureBlock(png), pictureBlock(jpeg, true, "Banner"), Block::make(BlockType::Image)});
        const MarkdownExport exported = documentToMarkdown(doc, QStringLiteral("Doc_files"));
        // Comes before the indexing below, as a failed comparison ends the test here.
        QCOMPARE(exported.pictures.size(), 2);
        QCOMPARE(exported.pictures[0].relativePath, "Doc_files/picture-1.png");
        // The same bytes as were put in: the export does not encode the picture again.
        QCOMPARE(exported.pictures[0].data.bytes(), png);
        QCOMPARE(exported.pictures[1].relativePath, "Doc_files/picture-2.jpg");
        QCOMPARE(exported.pictures[1].data.bytes(), jpeg);
    }

    // The clipboard's Markdown has no files to link to: a picture is its alt text, as
    // text, never an image without a destination; a banner is its title alone.
    void clipboardTextLeavesPicturesOut()
    {
        // A titled banner, a heading, a plain picture and a banner without a title. The first
        // writes only its title but still uses up number 1, so the others read "Picture 2" and
        // "Picture 3".
        const TovraDocument doc = document(
            {pictureBlock(jpegBytes(), true, "Sunset banner"), textBlock(BlockType::TextLarge, "Trip"),
                pictureBlock(pngBytes()), pictureBlock(pngBytes(), true)});
        const QString markdown = documentMarkdownText(doc);
        QCOMPARE(markdown, "# Sunset banner\n\n## Trip\n\nPicture 2\n\nPicture 3\n");
        compareReading(markdown,
            {"heading 1: Sunset banner", "heading 2: Trip", "paragraph: Picture 2", "paragraph: Picture 3"});
        // Without a folder name there is nowhere to put picture files, so none are handed back.
        QVERIFY(documentToMarkdown(doc, std::nullopt).pictures.isEmpty());
    }
};

// Stands in for a main of its own, so that a program can run this class among others. The result
// is 0 only if no test failed.
int runMarkdownTests(int argc, char** argv)
{
    MarkdownTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_markdown.moc"
