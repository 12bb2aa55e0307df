// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the document list: sections, pinned first, newest first, and what a
// spark's row is called.

#include "DocumentListOrder.h"

#include <QTest>

namespace {
// "w" a work document, "s" a spark, "j" a journal one; then "p" pinned, "a" archived;
// then its createdAt: "wp3" is a pinned work document made at 3.
TovraDocument parse(const QString& code)
{
    TovraDocument document;
    // Each document needs an id of its own, or the id check in order() would hold for whichever
    // document a place pointed at.
    document.id = QUuid::createUuid();
    document.space = code[0] == u's' ? Space::ideas : code[0] == u'j' ? Space::journal : Space::work;
    // Reads flags up to the first digit, in whatever order they come. For "wpa8" it sets both
    // flags and stops at index 3, and the rest, "8", becomes createdAt.
    qsizetype i = 1;
    for (; i < code.size() && !code[i].isDigit(); ++i) {
        if (code[i] == u'p')
            document.isPinned = true;
        if (code[i] == u'a')
            document.isArchived = true;
    }
    document.createdAt = code.mid(i).toDouble();
    return document;
}

// Gives each section one letter, so that a row is written as a letter and a list index, such as
// "D2".
QString sectionLetter(DocumentListSection section)
{
    switch (section) {
    case DocumentListSection::Pinned:
        return QStringLiteral("P");
    case DocumentListSection::Documents:
        return QStringLiteral("D");
    case DocumentListSection::Sparks:
        return QStringLiteral("S");
    case DocumentListSection::Archived:
        return QStringLiteral("A");
    }
    return {};
}
}

class DocumentListOrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void order_data()
    {
        QTest::addColumn<QStringList>("documents"); // in the state's list order
        // The number is the position in the input and not the createdAt: "D1 D2 D0" for w1, w3, w2
        // puts w3 first, then w2, then w1.
        QTest::addColumn<QString>("expected"); // section and list index of each row

        QTest::newRow("newest first") << QStringList {"w1", "w3", "w2"} << "D1 D2 D0";
        QTest::newRow("pinned first, each newest first")
            << QStringList {"w5", "wp1", "w9", "wp4"} << "P3 P1 D2 D0";
        // Ties must come out in input order, so the sort has to be stable: index 1 before 3 among
        // the pinned, 0 before 2 among the rest.
        QTest::newRow("equal createdAt keep list order")
            << QStringList {"w2", "wp2", "w2", "wp2"} << "P1 P3 D0 D2";
        // A pinned spark stays in the Sparks section and doesn't join Pinned. There sp2 (index 3)
        // comes before the newer s3 (index 2).
        QTest::newRow("sparks below, pinned sparks first")
            << QStringList {"s1", "w1", "s3", "sp2"} << "D1 S3 S2 S0";
        // Archived wins over pinned: wpa8 is listed under A, and its pin doesn't lift it above the
        // newer wa9. Work documents and sparks share this section, ordered 9, 8, 7.
        QTest::newRow("archived last, pinned or not, both spaces")
            << QStringList {"wa9", "wpa8", "w1", "sa7", "s2"} << "D2 S4 A0 A1 A3";
        QTest::newRow("other spaces are not listed") << QStringList {"j9", "w1", "ja5"} << "D1";
        QTest::newRow("empty") << QStringList {} << "";
    }

    void order()
    {
        QFETCH(QStringList, documents);
        QFETCH(QString, expected);
        QList<TovraDocument> list;
        for (const QString& code : std::as_const(documents))
            list.append(parse(code));

        QStringList rows;
        for (const DocumentListPlace& place : documentListOrder(list)) {
            // A place carries both an id and an index into the list it was made from, and the two
            // must name the same document.
            QCOMPARE(place.id, list[place.index].id);
            rows.append(sectionLetter(place.section) + QString::number(place.index));
        }
        QCOMPARE(rows.join(u' '), expected);
    }

    void sparkTitle_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QString>("expected");
        QTest::newRow("its text") << QStringList {"Call the printer"} << "Call the printer";
        QTest::newRow("first line, trimmed") << QStringList {"  Plan\nthe rest"} << "Plan";
        // The first block has two lines but nothing except white space, so it is passed over as a
        // whole and the next block names the row.
        QTest::newRow("first block with text") << QStringList {" \n ", "Later"} << "Later";
        QTest::newRow("blank") << QStringList {"   "} << "Untitled";
        QTest::newRow("no block") << QStringList {} << "Untitled";
    }

    void sparkTitle()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QString, expected);
        TovraDocument spark = TovraDocument::make(Space::ideas, 1);
        // Removes whatever blocks the new document came with, so the "no block" row is tested on a
        // spark that really has none.
        spark.blocks.clear();
        for (const QString& text : std::as_const(blocks)) {
            Block block = Block::make(BlockType::TextSmall);
            block.content = text;
            spark.blocks.append(block);
        }
        QCOMPARE(sparkRowTitle(spark), expected);
    }
};

int runDocumentListOrderTests(int argc, char** argv)
{
    DocumentListOrderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentlistorder.moc"
