// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A text held in pieces is exactly the text its pieces and separators make, wherever
// the cuts fall: compared, written to the store and read back as the whole string
// would be, a surrogate pair cut in two included, and its differences from another
// version found as in the whole strings.

#include "BlockText.h"
#include "StoreCodec.h"

#include <QTest>

namespace {

// Pieces from their texts and the characters between them (u'\0': none).
BlockText pieced(const QStringList& texts, const QString& separators)
{
    QList<BlockText::Piece> pieces;
    for (qsizetype i = 0; i < texts.size(); ++i)
        pieces.append({texts[i], i < separators.size() ? separators[i].unicode() : u'\0'});
    return BlockText::fromPieces(pieces);
}

QString joined(const QStringList& texts, const QString& separators)
{
    QString text;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        text += texts[i];
        if (i + 1 < texts.size() && separators[i] != QChar(0))
            text += separators[i];
    }
    return text;
}

QByteArray storeWith(const BlockText& text)
{
    static const TovraDocument document = TovraDocument::make(Space::work, 1000);
    TovraDocument copy = document;
    copy.blocks[1].content = text;
    return encodeDocuments({copy});
}

qsizetype naivePrefix(const QString& a, const QString& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

qsizetype naiveSuffix(const QString& a, const QString& b, qsizetype limit)
{
    qsizetype i = 0;
    while (i < limit && i < a.size() && i < b.size() && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

const QChar none(0);
const QString fire = QStringLiteral("\U0001F525");

}

class BlockTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isTheWholeText_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("separators");
        QTest::newRow("paragraphs") << QStringList {"one", "two", "three"} << QStringLiteral("\n\n");
        QTest::newRow("a long line cut at spaces") << QStringList {"a b", "c", "d"} << QStringLiteral("  ");
        QTest::newRow("cut without a separator") << QStringList {"abc", "def"} << QString(none);
        QTest::newRow("a surrogate pair cut in two")
            << QStringList {QStringLiteral("x") + fire[0], fire[1] + QStringLiteral("y")} << QString(none);
        QTest::newRow("a lone half before a separator")
            << QStringList {QStringLiteral("x") + fire[0], QStringLiteral("y")} << QStringLiteral("\n");
        QTest::newRow("a lone half at the end")
            << QStringList {QStringLiteral("x"), QString(fire[0])} << QString(none);
        QTest::newRow("empty pieces") << QStringList {"", "a", "", ""} << QString(u'\n') + u' ' + none;
        QTest::newRow("escapes at the cuts")
            << QStringList {"quote\"", "\\back", "\ttab\x01"} << QString(none) + u'\n';
        QTest::newRow("beyond ASCII")
            << QStringList {QStringLiteral("café"), QStringLiteral("中文"), fire} << QStringLiteral("  ");
    }
    void isTheWholeText()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, separators);
        const BlockText text = pieced(texts, separators);
        const QString whole = joined(texts, separators);
        QVERIFY(text.isPieced());
        QCOMPARE(text.toString(), whole);
        QCOMPARE(text.size(), whole.size());
        QVERIFY(text == whole);
        QVERIFY(text == BlockText(whole));
        QCOMPARE(text.hasLineFeed(), whole.contains(u'\n'));
        QVERIFY(!(text == whole + u'.'));

        // The store holds the same bytes as for the whole string, and reads back as it.
        const QByteArray bytes = storeWith(text);
        QCOMPARE(bytes, storeWith(BlockText(whole)));
        const auto decoded = decodeDocuments(bytes);
        QVERIFY(decoded);
        const auto wholeDecoded = decodeDocuments(storeWith(BlockText(whole)));
        QCOMPARE(decoded->first().blocks[1].content.toString(),
            wholeDecoded->first().blocks[1].content.toString());
    }

    // Versions of a text that differ in one piece, or are held otherwise, compare and
    // find their common start and end as the whole strings do.
    void differences()
    {
        const QStringList texts {"first piece", "second", fire + QStringLiteral("third"), "", "last one"};
        const QString separators = QString(u'\n') + u' ' + none + u'\n';
        const BlockText base = pieced(texts, separators);
        QList<BlockText> versions {base, BlockText(base.toString()), BlockText()};
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString piece = texts[i];
            for (const QString& edited :
                {QStringLiteral("x") + piece, piece + QStringLiteral("x"), piece.mid(1),
                    piece.chopped(piece.isEmpty() ? 0 : 1), QString(piece.size(), u'z'), piece}) {
                versions.append(base.withPiece(i, edited));
            }
        }
        // The same text cut elsewhere.
        versions.append(pieced({"first", "piece\nsecond", fire + QStringLiteral("third\n"), "last one"},
            QString(u' ') + u' ' + none));
        for (const BlockText& a : versions) {
            for (const BlockText& b : versions) {
                const QString x = a.toString();
                const QString y = b.toString();
                QCOMPARE(a == b, x == y);
                const qsizetype prefix = BlockText::commonPrefix(a, b);
                QCOMPARE(prefix, naivePrefix(x, y));
                const qsizetype limit = std::min(x.size(), y.size()) - prefix;
                QCOMPARE(BlockText::commonSuffix(a, b, limit), naiveSuffix(x, y, limit));
            }
        }
    }
};

int runBlockTextTests(int argc, char** argv)
{
    BlockTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_blocktext.moc"
