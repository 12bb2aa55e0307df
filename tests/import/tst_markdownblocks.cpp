// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockDescription.h"
#include "ExportTestSupport.h"
#include "MarkdownBlocks.h"
#include "MarkdownDocument.h"
#include "MarkdownText.h"
#include "MarkdownTrickyTexts.h"

#include <QTest>

using namespace ExportTest;

namespace {

// Without a picture source only data: pictures can become image blocks; the others are read as
// their alt text.
QStringList readBlocks(const QString& markdown, const MarkdownPictureSource& pictures = {})
{
    return describe(markdownToBlocks(markdown.toUtf8(), pictures));
}

} // namespace

class MarkdownBlocksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blocks_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("blocks");
        const QString png = pngBytes().toBase64();
        // Text underlined with --- is a heading here, not a paragraph followed by a divider.
        QTest::newRow("headings of every level and both styles")
            << "# One\n### Three\n###### Six\nSetext\n===\nTwo\n---"
            << QStringList {
                   "heading: One", "heading: Three", "heading: Six", "heading: Setext", "heading: Two"};
        // Two spaces at the end of a line, or a backslash, make a hard break, which stays a line
        // break. A plain line end becomes a space.
        QTest::newRow("paragraphs: soft breaks join, hard breaks stay")
            << "one\ntwo\n\nthree  \nfour\\\nfive"
            << QStringList {"body: one two", "body: three\nfour\nfive"};
        // A picture among other text gives its alt text, a link its label, and a bare address
        // itself.
        QTest::newRow("inline markup reads as its text")
            << "**bold** _em_ `code` ~~gone~~ [link](https://x.org) <https://y.org> www.z.org ![alt](x.png) "
               "a\\*b "
               "&amp; &copy;"
            << QStringList {"body: bold em code gone link https://y.org www.z.org alt a*b & ©"};
        // The paragraph, the inner quote and the heading lose their own kinds and are joined by
        // empty lines.
        QTest::newRow("quote of several paragraphs and nested quotes is one quote")
            << "> first\n> line\\\n> break\n>\n> > inner\n>\n> # heading"
            << QStringList {"quote: first line\nbreak\n\ninner\n\nheading"};
        // Indented code loses the four columns that mark it, so the six spaces before "more" leave
        // two. A pre element is read as code, with its entities decoded, though other HTML blocks
        // are dropped.
        QTest::newRow("fenced, indented and html code")
            << "```js\nlet a = 1;\n\n  b\n```\n\n    indented\n      more\n\n<pre><code>&lt;x&gt; &amp; "
               "&#13;</code></pre>"
            << QStringList {"code: let a = 1;\n\n  b", "code: indented\n  more", "code: <x> & \r"};
        QTest::newRow("thematic breaks")
            << "a\n\n***\n\n- - -\n\n___" << QStringList {"body: a", "divider", "divider", "divider"};
        // A change of marker, from - to 1. to *, starts a new list and so a new card. Items
        // without a box count as not done. Inside an item both the hard break and the gap between
        // its paragraphs become one line break.
        QTest::newRow("task list and plain lists, nested items flattened")
            << "- [ ] milk\n- [x] **bread**\n  - [X] nested\n\n1. one\n2. two\\\n   lines\n\n   more\n\n* "
               "plain"
            << QStringList {"checklist: [ ] milk | [x] bread | [x] nested",
                   "checklist: [ ] one | [ ] two\nlines\nmore", "checklist: [ ] plain"};
        // The row of dashes gives no text. The last row lacks its second cell, which reads as
        // empty and leaves "x | ".
        QTest::newRow("table as rows of text")
            << "| a | b |\n|---|:-:|\n| 1 | *2* |\n| x |" << QStringList {"body: a | b\n1 | 2\nx | "};
        // The alt text "Picture 3" is dropped as no caption, while "Sunset" is kept. Valid base64
        // is not enough: "hello" decodes but is no picture. A picture that shares its paragraph
        // with text makes no image block either.
        QTest::newRow("data: pictures; others stay their alt text")
            << "![Sunset](data:image/png;base64," + png + ")\n\n![Picture 3](data:image/png;base64," + png
                + ")\n\n![remote](https://example.org/a.png)\n\n![not a picture](data:image/png;base64,"
                + QByteArray("hello").toBase64() + ")\n\ntext ![inline](data:image/png;base64," + png + ")"
            << QStringList {"image [Sunset] 56 bytes", "image [] 56 bytes", "body: remote",
                   "body: not a picture", "body: text inline"};
        QTest::newRow("html blocks are left out, inline html kept")
            << "<div>\n*x*\n</div>\n\n<!-- note -->\n\na <b>b</b>" << QStringList {"body: a <b>b</b>"};
        QTest::newRow("nothing") << " \n\n" << QStringList {};
    }
    void blocks()
    {
        QFETCH(QString, markdown);
        QFETCH(QStringList, blocks);
        QCOMPARE(readBlocks(markdown), blocks);
    }

    // The export's text read back is the blocks it was written from, for every text
    // that would read as structure.
    void roundTrip_data()
    {
        // A text of spaces and line breaks alone makes no block to compare.
        MarkdownTrickyTexts::addRows([](const QString& text) { return !text.trimmed().isEmpty(); });
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        // A paragraph cannot end in a line break, so the export drops those.
        const QString trimmed = MarkdownText::trimmedLineBreaks(text).toString();
        // Code takes the text untrimmed, since a code block can end in line breaks. The same text
        // goes into a done and an open item, so both kinds of box are tried with it.
        const QList<Block> blocks {textBlock(BlockType::TextSmall, trimmed),
            textBlock(BlockType::Quote, trimmed), textBlock(BlockType::TextLarge, trimmed),
            textBlock(BlockType::Code, text), checklistBlock({{trimmed, true}, {trimmed, false}}),
            pictureBlock(pngBytes())};
        Block picture = pictureBlock(jpegBytes());
        picture.content = trimmed; // its alt text, on one line
        // Line breaks become spaces here, before the export, so that what is written and what is
        // expected back are the same.
        picture.content = picture.content.toString().replace(u'\n', u' ');
        QList<Block> expected = blocks;
        expected.append(picture);
        // The same list is both the input and the expected result, so no row has to spell out the
        // Markdown between them.
        QCOMPARE(readBack(document(expected)), describe(expected));
    }

    // A document of every kind of block, the pictures read from the files the export
    // names.
    void roundTripEveryKind()
    {
        Block picture = pictureBlock(jpegBytes());
        picture.content = QStringLiteral("A caption");
        // The code holds a fence of its own, which must not end the block early. The two
        // checklists stand next to each other and must come back as two cards, not one.
        const QList<Block> blocks {textBlock(BlockType::TextLarge, "Trip"),
            textBlock(BlockType::TextSmall, "Day one\n\nDay *two*"),
            textBlock(BlockType::Quote, "To be\nor not"), textBlock(BlockType::Code, "```\nint x;\n"),
            Block::make(BlockType::Divider), pictureBlock(pngBytes()), picture,
            checklistBlock({{"milk", false}, {"bread\nand butter", true}}),
            checklistBlock({{"second", false}}), textBlock(BlockType::TextLarge, "End")};
        QCOMPARE(readBack(document(blocks)), describe(blocks));
    }

    // Deep nesting and long lists read without running out of stack or time.
    void hostileInput_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("quotes nested 100,000 deep")
            << QString(100000, u'>') + " deep" << QStringList {"quote: deep"};
        QString nested;
        // Each level is indented by two more spaces, the width of "- ", which puts each item
        // inside the one before it. The indentation alone adds up to 999,000 spaces.
        for (int level = 0; level < 1000; ++level)
            nested += QString(level * 2, u' ') + "- item\n";
        QTest::newRow("a list nested 1,000 deep")
            << nested
            << QStringList {"checklist: " + QStringList(1000, QStringLiteral("[ ] item")).join(" | ")};
        // The line is 8 bytes long, so 2,621,440 copies make 20 MB exactly.
        const QString code = QStringLiteral("abc def\n").repeated(20 * 1024 * 1024 / 8);
        // The line break before the closing fence belongs to the fence, not to the code, so the
        // expected text is one character shorter.
        QTest::newRow("20 MB of code") << "```\n" + code + "```" << QStringList {"code: " + code.chopped(1)};
        QTest::newRow("100,000 list items")
            << QStringLiteral("- [x] item\n").repeated(100000)
            << QStringList {"checklist: " + QStringList(100000, QStringLiteral("[x] item")).join(" | ")};
        QTest::newRow("emphasis nested 50,000 deep")
            << QString(50000, u'*') + "x" + QString(50000, u'*') << QStringList {"body: x"};
    }
    void hostileInput()
    {
        QFETCH(QString, markdown);
        QFETCH(QStringList, blocks);
        // No other row has a star in it, so taking them out changes nothing but the emphasis row.
        QStringList read = readBlocks(markdown);
        // Emphasis the reader cannot match stays as its stars, which do not matter here.
        read.replaceInStrings(QStringLiteral("*"), QString());
        QCOMPARE(read, blocks);
    }

private:
    // Exports the document and reads the Markdown again without touching the disk: a picture the
    // text names is looked up among those the export returned.
    static QStringList readBack(const TovraDocument& doc)
    {
        const MarkdownExport exported = documentToMarkdown(doc, QStringLiteral("Doc_files"));
        // The destination in the text is percent-encoded and relativePath is not, so it is decoded
        // before the two are compared. A name that matches none gives no bytes, and the picture
        // then shows up as its alt text and fails the comparison.
        return readBlocks(exported.markdown, [&](const QString& destination) -> std::optional<QByteArray> {
            for (const MarkdownPicture& picture : exported.pictures)
                if (picture.relativePath == QUrl::fromPercentEncoding(destination.toUtf8()))
                    return picture.data.bytes();
            return std::nullopt;
        });
    }
};

int runMarkdownBlocksTests(int argc, char** argv)
{
    MarkdownBlocksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_markdownblocks.moc"
