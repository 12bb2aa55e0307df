// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The derived values of a document: title, relative date and word count.

#include "TovraDocument.h"

#include <QTest>

// Checks what a document derives from its blocks and dates, using small documents built by the
// helpers below. Declaring Block to Qt's meta-type system lets a test table hold a column of block
// lists. Table rows carry only the input and the expected value, and the test slot builds a new
// document for each row, so no state passes from one row to the next.
Q_DECLARE_METATYPE(Block)

namespace {

Block textBlock(BlockType type, const QString& content)
{
    Block block = Block::make(type);
    block.content = content;
    return block;
}

Block heading(const QString& content)
{
    return textBlock(BlockType::TextLarge, content);
}
Block body(const QString& content)
{
    return textBlock(BlockType::TextSmall, content);
}

// Both optionals are passed through as they are, so a row can tell an absent value from false or
// from a blank title. The image bytes are just the first four of a PNG signature, not a whole
// picture.
Block picture(std::optional<bool> fullWidth, std::optional<QString> bannerTitle)
{
    Block block = Block::make(BlockType::Image);
    block.imageData = ImageData::fromBytes("\x89PNG");
    block.isFullWidth = fullWidth;
    block.bannerTitle = std::move(bannerTitle);
    return block;
}

// A new document already has two blocks. They are replaced, not added to, so that title and word
// count come from the given blocks alone.
TovraDocument documentWith(QList<Block> blocks)
{
    TovraDocument document = TovraDocument::make(Space::work, 700000000);
    document.blocks = std::move(blocks);
    return document;
}

} // namespace

// Qt Test runs a slot ending in _data before the slot it is named after, then runs that slot once
// for each row. The column names must match the names given to QFETCH.
class DocumentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshDocument()
    {
        const TovraDocument document = TovraDocument::make(Space::journal, 700000000);
        QCOMPARE(document.space, Space::journal);
        QCOMPARE(document.blocks.size(), 2);
        QCOMPARE(document.blocks[0].type, BlockType::TextLarge);
        QCOMPARE(document.blocks[1].type, BlockType::TextSmall);
        QVERIFY(document.blocks[0].id != document.blocks[1].id);
        QVERIFY(!document.updatedAt && !document.isPinned && !document.isArchived);
        QCOMPARE(document.title(), QStringLiteral("Untitled"));
        QCOMPARE(document.wordCount(), 0);
        // With no updatedAt set, the creation date stands in for the last change.
        QCOMPARE(document.changedAt(), 700000000);
    }

    // The expected order is: the first full-width image with a banner that is not blank, else the
    // first heading if it is not blank, else "Untitled". Whitespace decides only whether a text is
    // blank; the title itself keeps it.
    void title_data()
    {
        QTest::addColumn<QList<Block>>("blocks");
        QTest::addColumn<QString>("title");

        QTest::newRow("no blocks") << QList<Block> {} << "Untitled";
        QTest::newRow("heading kept untrimmed") << QList<Block> {heading("  Plans  ")} << "  Plans  ";
        QTest::newRow("body text is no title") << QList<Block> {body("Plans")} << "Untitled";
        // The search for a heading ends at the first one, even a blank one: "Later" is not used.
        QTest::newRow("blank first heading hides later ones")
            << QList<Block> {heading("   "), body("x"), heading("Later")} << "Untitled";
        QTest::newRow("heading blank by Unicode whitespace")
            << QList<Block> {heading(QStringLiteral("\u00A0\u2028\u3000\r\n"))} << "Untitled";
        QTest::newRow("first heading wins")
            << QList<Block> {body("x"), heading("One"), heading("Two")} << "One";
        QTest::newRow("banner after heading wins")
            << QList<Block> {heading("Heading"), picture(true, "Banner")} << "Banner";
        QTest::newRow("banner kept untrimmed") << QList<Block> {picture(true, " Banner\n")} << " Banner\n";
        QTest::newRow("image not full width ignored")
            << QList<Block> {heading("Heading"), picture(false, "Banner")} << "Heading";
        QTest::newRow("image full width absent ignored")
            << QList<Block> {heading("Heading"), picture(std::nullopt, "Banner")} << "Heading";
        // Banners differ from headings here: a blank one is passed over and the search goes on, so
        // "Second" wins even over the heading before it.
        QTest::newRow("blank banner skipped for a later one")
            << QList<Block> {picture(true, " \t"), heading("Heading"), picture(true, "Second")} << "Second";
        QTest::newRow("banner absent skipped")
            << QList<Block> {picture(true, std::nullopt), heading("Heading")} << "Heading";
        // The lambda is called in place because heading() sets neither of these fields. Only the
        // block's type keeps "Banner" from becoming the title.
        QTest::newRow("banner on a full-width heading is no banner") << QList<Block> {[] {
            Block block = heading("Heading");
            block.isFullWidth = true;
            block.bannerTitle = QStringLiteral("Banner");
            return block;
        }()} << "Heading";
    }

    void title()
    {
        QFETCH(QList<Block>, blocks);
        QFETCH(QString, title);
        QCOMPARE(documentWith(blocks).title(), title);
    }

    // A document's age is measured from its last change, even one that lies before
    // its creation, else from its creation.
    void changedAt()
    {
        TovraDocument document = documentWith({});
        document.createdAt = 700000000;
        QCOMPARE(document.changedAt(), 700000000);
        // An earlier date tells "last change if present" from "the later of the two": the result
        // must be 699740800, not 700000000.
        document.updatedAt = 700000000 - 3 * 86400;
        QCOMPARE(document.changedAt(), 700000000 - 3 * 86400);
    }

    // A word is a run of characters between whitespace, whether or not it holds a letter.
    // Whitespace is judged by whole visible characters, not by single code points, which the rows
    // with combining marks and joiners depend on.
    void wordCount_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("words");

        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("only whitespace") << QStringLiteral(" \t\r\n\u2029 ") << 0;
        QTest::newRow("spaces, newline, tab") << QStringLiteral("a  b\nc\td") << 4;
        QTest::newRow("leading and trailing space") << QStringLiteral("  one two  ") << 2;
        QTest::newRow("apostrophe inside") << QStringLiteral("don't stop") << 2;
        QTest::newRow("lone dash is a word") << QStringLiteral("a - b") << 3;
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << 2;
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << 2;
        QTest::newRow("ideographic space") << QStringLiteral("a\u3000b") << 2;
        QTest::newRow("next line and vertical tab") << QStringLiteral("a\u0085b\u000Bc") << 3;
        QTest::newRow("combining accent") << QStringLiteral("cafe\u0301 ole\u0301") << 2;
        QTest::newRow("emoji with skin tone") << QStringLiteral("\U0001F44D\U0001F3FD") << 1;
        QTest::newRow("emoji between words") << QStringLiteral("go \U0001F44D\U0001F3FD now") << 3;
        // The joiners between the three emoji are not whitespace, so the run is not split.
        QTest::newRow("family emoji") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << 1;
        // A space carrying a combining mark is one character that is whitespace.
        QTest::newRow("space with combining mark") << QStringLiteral("a \u0301 b") << 2;
        QTest::newRow("zero-width space joins") << QStringLiteral("a\u200Bb") << 1;
        QTest::newRow("curly apostrophe, dash, ellipsis")
            << QStringLiteral("don\u2019t \u2014 stop\u2026") << 3;
        // The joiner attaches to the space before it and forms one whitespace character with it.
        // Splitting at single code points would leave the joiner as a third word.
        QTest::newRow("joiner after a space") << QStringLiteral("a \u200D b") << 2;
        QTest::newRow("CJK tone mark after a space") << QStringLiteral("\u4E2D \u302A \u6587") << 2;
    }

    void wordCount()
    {
        QFETCH(QString, content);
        QFETCH(int, words);
        QCOMPARE(documentWith({body(content)}).wordCount(), words);
    }

    void wordCountOverBlocks()
    {
        Block sticky = textBlock(BlockType::Sticky, QStringLiteral("call mum"));
        sticky.todos = QList<TodoItem> {TodoItem::make(QStringLiteral("not counted at all"))};
        const TovraDocument document = documentWith({
            heading(QStringLiteral("Two words")),
            textBlock(BlockType::Quote, QStringLiteral("three more words")),
            textBlock(BlockType::Code, QStringLiteral("x = 1;")),
            textBlock(BlockType::Divider, {}),
            picture(true, QStringLiteral("banner not counted")),
            sticky,
        });
        // The terms follow the order of the blocks. The code block gives 3, for "x", "=" and "1;",
        // while the divider and the picture's banner give 0; the sum is 10.
        QCOMPARE(document.wordCount(), 2 + 3 + 3 + 0 + 0 + 2);
    }
};

// The result is 0 only when no test failed, so the caller can use it as an exit status.
int runDocumentTests(int argc, char** argv)
{
    DocumentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_document.moc"
