// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockTextPieces.h"
#include "BlockTextSync.h"
#include "EditHistory.h"
#include "EditorTestSupport.h"
#include "MarkdownDocument.h"
#include "StoreCodec.h"

#include <QAbstractItemModelTester>
#include <QFile>

// A long block's text in pieces: the pieces and their separators make up the
// text exactly, an edit in a piece lands at its place in the stored text, and
// joining two pieces removes just the character between them. The stored text is
// held in the same pieces; saved and exported it is byte for byte the whole text.
class TextPiecesTest : public QObject {
    Q_OBJECT

public:
    enum class Edit { Type, Join, JoinForward, Paste, Replace, Undo };
    Q_ENUM(Edit)

private:
    // The text the pieces show, rebuilt from the pieces and the characters between them.
    static QString shown(const BlockTextPieces& pieces, const QString& stored)
    {
        QString text;
        for (int i = 0; i < pieces.count(); ++i) {
            if (i > 0)
                text += stored.mid(text.size(), pieces.start(i) - text.size());
            if (pieces.start(i) != text.size())
                return QStringLiteral("piece %1 starts at %2, not %3")
                    .arg(i)
                    .arg(pieces.start(i))
                    .arg(text.size());
            text += pieces.pieceText(i);
        }
        return text;
    }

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

    // Edits at and across the places where pieces meet, in texts cut at line feeds,
    // at spaces and inside a run of neither (where a surrogate pair ends a piece).
    void editsKeepTheTextExact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("at"); // in the piece; -1: its end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("removed"); // characters the edit takes out at `at`

        const QString lines = paragraphs(120, 120);
        const QString line = words(15000);
        const QString fire = QStringLiteral("\U0001F525");
        // The first cut falls after the pair, which then ends the first piece.
        const QString run = QString(BlockTextPieces::pieceLength - 1, u'x') + fire + QString(40000, u'y');
        QTest::newRow("type at a piece's start") << lines << Edit::Type << 1 << 0 << "new " << 0;
        QTest::newRow("type at a piece's end") << lines << Edit::Type << 1 << -1 << " end" << 0;
        QTest::newRow("type into the last piece") << line << Edit::Type << -1 << 5 << "abc" << 0;
        QTest::newRow("a line feed in a piece") << lines << Edit::Type << 2 << 10 << "\n" << 0;
        QTest::newRow("a surrogate pair at a cut") << run << Edit::Type << 1 << 0 << fire << 0;
        QTest::newRow("delete a piece's whole text") << line << Edit::Type << 1 << 0 << "" << -1;
        QTest::newRow("delete up to a piece's end") << lines << Edit::Type << 0 << 100 << "" << -1;
        QTest::newRow("backspace over a line feed") << lines << Edit::Join << 2 << 0 << "" << 1;
        QTest::newRow("delete over a space") << line << Edit::JoinForward << 1 << -1 << "" << 1;
        QTest::newRow("backspace over a pair at a cut") << run << Edit::Join << 1 << 0 << "" << 2;
        QTest::newRow("delete at a cut without separator") << run << Edit::JoinForward << 0 << -1 << "" << 1;
        QTest::newRow("a long paste") << lines << Edit::Paste << 1 << 7 << words(9000) << 0;
        QTest::newRow("a replacement across pieces") << lines << Edit::Replace << 1 << -10 << "across" << 20;
        QTest::newRow("undo of typing") << line << Edit::Undo << 2 << 3 << "typed" << 0;
    }
    void editsKeepTheTextExact()
    {
        QFETCH(QString, text);
        QFETCH(Edit, edit);
        QFETCH(int, piece);
        QFETCH(int, at);
        QFETCH(QString, typed);
        QFETCH(int, removed);
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(BlockType::TextSmall, text)});
        BlockTextPieces pieces;
        QAbstractItemModelTester tester(&pieces, QAbstractItemModelTester::FailureReportingMode::QtTest);
        pieces.setController(f.editor.get());
        pieces.setBlockId(f.id(1));
        QVERIFY(pieces.count() >= 3);
        if (piece < 0)
            piece = pieces.count() - 1;
        const int length = pieces.pieceLengthAt(piece);
        if (at < 0)
            at += length + 1;
        if (removed < 0)
            removed = length - at;
        const int position = pieces.start(piece) + at; // in the block's text

        QString expected = text;
        switch (edit) {
        case Edit::Type:
        case Edit::Undo: {
            QString edited = pieces.pieceText(piece);
            edited.replace(at, removed, typed);
            pieces.pieceEdited(piece, edited, at + int(typed.size()));
            expected.replace(position, removed, typed);
            if (edit == Edit::Undo) {
                QVERIFY(EditHistory::of(f.state.get())->undo());
                expected = text;
            }
            break;
        }
        case Edit::Join:
            QCOMPARE(pieces.join(piece, true), position - removed);
            expected.remove(position - removed, removed);
            break;
        case Edit::JoinForward:
            QCOMPARE(pieces.join(piece, false), position);
            expected.remove(position, removed);
            break;
        case Edit::Paste:
            QCOMPARE(pieces.handOver(piece, at, at, typed), int(BlockTextPieces::Stored));
            expected.insert(position, typed);
            break;
        case Edit::Replace:
            // As a spelling correction does: through the editor, as the whole text.
            expected.replace(position, removed, typed);
            f.editor->handleTextChange(f.id(1), expected, position + int(typed.size()));
            break;
        }
        QCOMPARE(f.block(1).content.toString(), expected);
        QCOMPARE(pieces.length(), expected.size());
        QCOMPARE(shown(pieces, expected), expected);
        for (int i = 0; i + 1 < pieces.count(); ++i)
            QVERIFY(pieces.pieceLengthAt(i) <= 2 * BlockTextPieces::pieceLength + typed.size());

        // Saved, the store holds what it would for the whole string; exported too.
        TovraDocument whole = f.document();
        whole.blocks[1].content = BlockText(expected);
        f.state->flushPendingSave();
        QFile store(f.state->storePath());
        QVERIFY(store.open(QIODevice::ReadOnly));
        const QByteArray bytes = store.readAll();
        QList<TovraDocument> wholeStore = f.state->documents();
        for (TovraDocument& document : wholeStore) {
            if (document.id == whole.id)
                document = whole;
        }
        QCOMPARE(bytes, encodeDocuments(wholeStore));
        QCOMPARE(documentToMarkdown(f.document(), std::nullopt).markdown,
            documentToMarkdown(whole, std::nullopt).markdown);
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
