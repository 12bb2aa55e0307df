#include "BlockTextPieces.h"
#include "BlockTextSync.h"
#include "EditorTestSupport.h"

#include <QAbstractItemModelTester>

// A long block's text in pieces: the pieces and their separators make up the
// text exactly, an edit in a piece lands at its place in the stored text, and
// joining two pieces removes just the character between them.
class TextPiecesTest : public QObject {
    Q_OBJECT

    static QString words(int count, QChar separator = u' ')
    {
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text.append(separator);
            text.append(QStringLiteral("word%1").arg(i % 97));
        }
        return text;
    }
    static QString paragraphs(int count, int wordsEach)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(words(wordsEach));
        return list.join(u'\n');
    }

private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("separator"); // the character between two pieces

        QTest::newRow("empty") << QString() << 100 << 1 << "";
        QTest::newRow("short") << QStringLiteral("one line\nand another") << 100 << 1 << "";
        // Paragraphs of 59 characters, two to a piece.
        QTest::newRow("paragraphs grouped") << paragraphs(40, 10) << 130 << 20 << "\n";
        QTest::newRow("one long line") << words(300) << 100 << 20 << " ";
        QTest::newRow("no spaces at all") << QString(250, u'x') << 100 << 3 << "";
        // The cut falls after the emoji's second half, never between its halves.
        QTest::newRow("surrogate pair at a cut")
            << QString(99, u'x') + QStringLiteral("\U0001F525") + QString(150, u'y') << 100 << 3 << "";
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(int, pieces);
        QFETCH(QString, separator);
        const QList<BlockTextPieces::Piece> split = BlockTextPieces::split(text, length);
        QCOMPARE(split.size(), pieces);
        QString rebuilt;
        for (qsizetype i = 0; i < split.size(); ++i) {
            const BlockTextPieces::Piece& piece = split[i];
            if (i > 0) {
                QCOMPARE(piece.start, rebuilt.size() + separator.size());
                QCOMPARE(text.mid(rebuilt.size(), separator.size()), separator);
                rebuilt.append(separator);
            }
            const QString part = text.mid(piece.start, piece.length);
            QVERIFY(!part.isEmpty() || split.size() == 1);
            QVERIFY(part.size() <= 2 * length);
            QVERIFY(part.isEmpty() || !part.back().isHighSurrogate());
            rebuilt.append(part);
        }
        QCOMPARE(rebuilt, text);
    }

    void lineBreaksFallOnSpaces()
    {
        const QString text = words(2000) + QStringLiteral("\n") + words(5);
        const QList<qsizetype> breaks = BlockTextSync::lineBreaks(text, 500);
        QVERIFY(breaks.size() >= 10);
        qsizetype lineStart = 0;
        for (qsizetype at : breaks) {
            QCOMPARE(text[at], u' ');
            QVERIFY(at - lineStart >= 500);
            QVERIFY(at - lineStart < 520);
            lineStart = at + 1;
        }
        // A line without spaces, or a short one, is left whole.
        QVERIFY(BlockTextSync::lineBreaks(QString(5000, u'x'), 500).isEmpty());
        QVERIFY(BlockTextSync::lineBreaks(words(20), 500).isEmpty());
    }

    void editsLandInTheStoredText()
    {
        const QString text = paragraphs(120, 120);
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(BlockType::TextSmall, text)});
        BlockTextPieces pieces;
        QAbstractItemModelTester tester(&pieces, QAbstractItemModelTester::FailureReportingMode::QtTest);
        pieces.setController(f.editor.get());
        pieces.setBlockId(f.id(1));
        QVERIFY(pieces.count() >= 3);
        QCOMPARE(pieces.length(), text.size());

        // A word typed at the start of the second piece.
        const int second = pieces.start(1);
        pieces.pieceEdited(1, QStringLiteral("new ") + pieces.pieceText(1), 4);
        QString expected = text;
        expected.insert(second, QStringLiteral("new "));
        QCOMPARE(f.contents().at(1), expected);
        QCOMPARE(pieces.start(1), second);
        QCOMPARE(pieces.start(2), BlockTextPieces::split(text).at(2).start + 4);
        QCOMPARE(pieces.pieceText(2), expected.mid(pieces.start(2), pieces.pieceLengthAt(2)));

        // Backspace at the start of the second piece takes the line feed before it.
        const int at = pieces.join(1, true);
        QCOMPARE(at, second - 1);
        expected.remove(second - 1, 1);
        QCOMPARE(f.contents().at(1), expected);
        QCOMPARE(pieces.length(), expected.size());

        // An unrelated change of the stored text reaches the pieces.
        TovraDocument copy = *f.state->openDocument();
        copy.blocks[1].content = QStringLiteral("short now");
        f.state->updateDocument(copy);
        QCOMPARE(pieces.count(), 1);
        QCOMPARE(pieces.pieceText(0), QStringLiteral("short now"));
    }

    void longPasteIsStoredWhole()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(BlockType::TextSmall, QStringLiteral("before after"))});
        BlockTextPieces pieces;
        QAbstractItemModelTester tester(&pieces, QAbstractItemModelTester::FailureReportingMode::QtTest);
        pieces.setController(f.editor.get());
        pieces.setBlockId(f.id(1));
        const QString pasted = words(20000);
        QCOMPARE(pieces.handOver(0, 7, 7, pasted), int(BlockTextPieces::Stored));
        QCOMPARE(f.contents().at(1), QStringLiteral("before ") + pasted + QStringLiteral("after"));
        QVERIFY(pieces.count() > 1);
        // A short key is left to the field.
        QCOMPARE(pieces.handOver(0, 0, 0, QStringLiteral("x")), int(BlockTextPieces::NotHandled));
    }
};

int runTextPiecesTests(int argc, char** argv)
{
    TextPiecesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textpieces.moc"
