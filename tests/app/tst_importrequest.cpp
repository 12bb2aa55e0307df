// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The line "--import-markdown" sends the running app carries each absolute path
// whole, whatever bytes it holds; anything else is no request. The answer carries the
// command's exit status and message, and no control byte reaches the terminal.

#include "ImportRequest.h"

#include <QTest>

using Paths = std::optional<QStringList>;

// Checks both directions of the exchange between a launch that asks for an import and the running
// app. Paths go through encode, isRequest and decode; the reply goes through encodeAnswer and
// decodeAnswer. Besides these round trips, rows written by hand show what the two decoders refuse.
// A request is taken whole or not at all, so one bad path makes decode return no value, never a
// shorter list.
class ImportRequestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pathsTravelWhole_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("one") << QStringList {"/home/ann/notes.md"};
        // A space separates paths on the line, so one inside a path must be escaped. The last two
        // names contain the request words themselves, which must not be taken for a new request.
        QTest::newRow("odd names") << QStringList {
            "/tmp/a b.md", "/tmp/100%.md", "/tmp/é 😀+&=?.md", "/tmp/import /x.md", "/tmp/show"};
        QStringList many;
        // The names alone come to 65,055 characters, before separators and escapes, so lowering
        // maxLineBytes to near that figure breaks this row.
        for (int i = 0; i < 2005; ++i)
            many.append(QStringLiteral("/home/ann/export/Document %1.md").arg(i));
        QTest::newRow("the heavy store's export") << many;
    }
    void pathsTravelWhole()
    {
        QFETCH(QStringList, paths);
        const std::optional<QByteArray> line = ImportRequest::encode(paths);
        // Stops the test when there is no line, as the checks below dereference it.
        QVERIFY(line);
        QCOMPARE(line->indexOf('\n'), line->size() - 1);
        QVERIFY(ImportRequest::isRequest(*line));
        QCOMPARE(ImportRequest::decode(*line), Paths(paths));
    }

    void tooManyToSend()
    {
        // The paths alone fill maxLineBytes, short by at most 99 bytes from the integer division,
        // and the hundreds of separators take the line over it.
        const QStringList paths(ImportRequest::maxLineBytes / 100, QString(100, u'/'));
        QVERIFY(!ImportRequest::encode(paths));
        // An empty list gives no line, in step with decode, which refuses a request without a
        // path.
        QVERIFY(!ImportRequest::encode({}));
    }

    void whatIsReceived_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Paths>("paths");
        QTest::newRow("no newline") << QByteArray("import /a.md") << Paths(QStringList {"/a.md"});
        QTest::newRow("two") << QByteArray("import /a.md /b%20c.md\n")
                             << Paths(QStringList {"/a.md", "/b c.md"});
        QTest::newRow("relative") << QByteArray("import a.md\n") << Paths();
        QTest::newRow("one of two relative") << QByteArray("import /a.md b.md\n") << Paths();
        QTest::newRow("no path") << QByteArray("import \n") << Paths();
        QTest::newRow("the word alone") << QByteArray("import\n") << Paths();
        // Two spaces in a row enclose an empty path, which is refused rather than skipped.
        QTest::newRow("an empty path between two") << QByteArray("import /a  /b\n") << Paths();
        QTest::newRow("a newline in a path") << QByteArray("import /a%0Ab\n") << Paths();
        QTest::newRow("a NUL in a path") << QByteArray("import /a%00b\n") << Paths();
        // E9 is é in Latin-1, but in UTF-8 it only begins a longer sequence.
        QTest::newRow("not UTF-8") << QByteArray("import /caf%E9\n") << Paths();
        QTest::newRow("other word") << QByteArray("imports /a\n") << Paths();
        QTest::newRow("show") << QByteArray("show /a\n") << Paths();
        // The word, space, slash and newline add 9 bytes to a path that already has maxLineBytes
        // of x.
        QTest::newRow("too long") << "import /" + QByteArray(ImportRequest::maxLineBytes, 'x') + '\n'
                                  << Paths();
    }
    void whatIsReceived()
    {
        QFETCH(QByteArray, line);
        QFETCH(Paths, paths);
        QCOMPARE(ImportRequest::decode(line), paths);
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("valid");
        // The newline between the two sentences must survive the round trip, unlike the control
        // bytes in the next row.
        const ImportRequest::Answer told {
            1, QStringLiteral("/a b.md: not UTF-8 text; not imported.\nImported 1 of 2 files.")};
        QTest::newRow("what is sent")
            << ImportRequest::encodeAnswer(told) << told.status << told.message << true;
        // ESC ] 0 ; starts a sequence that sets a terminal's title and BEL ends it. Each of the
        // two control bytes becomes a question mark when the answer is decoded, whoever encoded
        // it.
        QTest::newRow("a terminal escape")
            << QByteArray("imported 0 a%1B]0;x%07b\n") << 0 << "a?]0;x?b" << true;
        QTest::newRow("no message") << QByteArray("imported 0\n") << 0 << "" << true;
        QTest::newRow("no status") << QByteArray("imported x y\n") << 0 << "" << false;
        // An exit status seen by a shell is one byte, so 300 would come out as 44; the answer is
        // refused instead.
        QTest::newRow("status out of range") << QByteArray("imported 300 y\n") << 0 << "" << false;
        QTest::newRow("other word") << QByteArray("show 0 y\n") << 0 << "" << false;
        QTest::newRow("nothing") << QByteArray() << 0 << "" << false;
    }
    void answers()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, valid);
        const std::optional<ImportRequest::Answer> answer = ImportRequest::decodeAnswer(line);
        QCOMPARE(answer.has_value(), valid);
        // Rows that are not valid carry filler for status and message, and there is no answer to
        // read them from.
        if (valid) {
            QCOMPARE(answer->status, status);
            QCOMPARE(answer->message, message);
        }
    }

    // A message longer than an answer holds is cut, and still read.
    void longAnswerIsCut()
    {
        // Each é takes two bytes in UTF-8, so the message is at least twice what fits, even before
        // escaping.
        const QString message = QString(ImportRequest::maxAnswerBytes, u'é');
        const QByteArray line = ImportRequest::encodeAnswer({1, message});
        QVERIFY(line.size() <= ImportRequest::maxAnswerBytes);
        const std::optional<ImportRequest::Answer> answer = ImportRequest::decodeAnswer(line);
        QVERIFY(answer);
        QCOMPARE(answer->status, 1);
        // The last character is left out of the comparison, as the cut may have put something else
        // there. All before it must be the start of the message, with no é broken in half.
        QVERIFY(message.startsWith(answer->message.chopped(1)));
    }
};

// Returns QTest's count of failures, 0 when all pass.
int runImportRequestTests(int argc, char** argv)
{
    ImportRequestTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importrequest.moc"
