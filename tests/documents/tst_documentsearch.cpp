// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentSearch.h"
#include "DocumentsTestSupport.h"

#include <QTest>

// The quick switcher's matcher: which documents a query finds, in which order, and
// the line it shows with the match marked.
class DocumentSearchTest : public QObject {
    Q_OBJECT

    // Older first; a spark last.
    static QList<TovraDocument> store()
    {
        // The tests rely on these texts: "important" is in exactly two documents, and the card
        // with "buy Beans" is block 2 of the third one. Adding a document also changes the counts
        // of 6 in oddQueries_data().
        return {
            documentFrom(Space::work, 100, {"# First doc", "Plain words about the garden."}),
            documentFrom(Space::work, 200, {"# Second doc", "Some important words live here."}),
            documentFrom(Space::work, 300, {"# Café notes", "CRÈME brûlée, naïve résumé", "- buy Beans"}),
            documentFrom(Space::work, 400, {"= Harbour lights", "regex .*[ and **bold** stay text"}),
            documentFrom(Space::work, 500,
                {"# Hebrew", QStringLiteral("שָׁלוֹם עולם"), QStringLiteral("decomposed cafe\u0301 here")}),
            documentFrom(Space::ideas, 600, {"an important spark\nsecond line"}),
        };
    }

    // Each result as "title: before[match]after", or the title alone.
    static QStringList describe(const QList<DocumentSearch::Result>& results)
    {
        QStringList out;
        for (const DocumentSearch::Result& result : results) {
            // An empty line means that there is no text to show beside the title, as when the
            // title itself holds the match.
            if (result.line.isEmpty()) {
                out.append(result.title);
                continue;
            }
            const QString& line = result.line;
            // Start and length are offsets into the line shown. For "buy Beans" a start of 4 and a
            // length of 5 give "buy [Beans]".
            out.append(result.title + QStringLiteral(": ") + line.left(result.lineMatchStart) + u'['
                + line.mid(result.lineMatchStart, result.lineMatchLength) + u']'
                + line.mid(result.lineMatchStart + result.lineMatchLength));
        }
        return out;
    }

private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("results");

        // The spark (600) is newer than Second doc (200), so it comes first; work documents get no
        // precedence over sparks.
        QTest::newRow("case") << "IMPORTANT"
                              << QStringList {"an important spark: an [important] spark",
                                     "Second doc: Some [important] words live here."};
        // Every word has to be found, which rules out the spark, as it lacks "words". A single
        // match is marked, here the one that comes first in the line and not the first word of the
        // query.
        QTest::newRow("words in any order, newest first")
            << "words important" << QStringList {"Second doc: Some [important] words live here."};
        // "second" is found in the title and "live" in the text. The line comes from the text, so
        // "live" is what gets marked.
        QTest::newRow("a word in the title, another in the text")
            << "second live" << QStringList {"Second doc: Some important words [live] here."};
        // Both words are in the store but not in the same document; words aren't gathered across
        // documents.
        QTest::newRow("one word missing finds nothing") << "important garden" << QStringList {};
        QTest::newRow("accents left out of the query")
            << "creme brulee" << QStringList {"Café notes: [CRÈME] brûlée, naïve résumé"};
        // Accents and case in the query are ignored too: "BÉANS" has to match "Beans" in the
        // checklist for this document to be found. The line shown is that of "résumé", which comes
        // in an earlier block.
        QTest::newRow("accents in the query and the text")
            << QStringLiteral("résumé BÉANS") << QStringList {"Café notes: CRÈME brûlée, naïve [résumé]"};
        // The mark covers five characters for the four typed, because the combining accent is a
        // character of its own. Stopping at four would split the letter from its accent.
        QTest::newRow("a decomposed accent marks the whole letter")
            << "cafe here" << QStringList {QStringLiteral("Hebrew: decomposed [cafe\u0301] here")};
        QTest::newRow("right to left, vowel marks left out")
            << QStringLiteral("שלום") << QStringList {QStringLiteral("Hebrew: [שָׁלוֹם] עולם")};
        // Both titles hold the word, so no line is shown, and the two are ordered newest first.
        QTest::newRow("title matches come first") << "doc" << QStringList {"Second doc", "First doc"};
        QTest::newRow("regular expression characters are text")
            << ".*[" << QStringList {"Harbour lights: regex [.*[] and **bold** stay text"};
        QTest::newRow("markdown characters are text")
            << "**bold**" << QStringList {"Harbour lights: regex .*[ and [**bold**] stay text"};
        QTest::newRow("banner title") << "harbour" << QStringList {"Harbour lights"};
        QTest::newRow("checklist item") << "beans" << QStringList {"Café notes: buy [Beans]"};
        // No text in the store has a z, so this row checks that a query of one letter runs and
        // finds nothing.
        QTest::newRow("one character") << "z" << QStringList {};
        // The title is the spark's first line while the line shown is its second. Second doc isn't
        // found: it has "second" but not "line".
        QTest::newRow("a spark by its first line, matched on its second")
            << "second line" << QStringList {"an important spark: [second] line"};
        QTest::newRow("nothing matches") << "xylophone" << QStringList {};
    }
    void matches()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, results);
        QCOMPARE(describe(DocumentSearch::search(store(), query)), results);
    }

    void oddQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("found");
        QTest::newRow("empty lists everything") << "" << 6;
        QTest::newRow("spaces list everything") << "  \t " << 6;
        QTest::newRow("10,000 characters") << QString(10000, u'x') << 0;
        // Repeating a word doesn't change the result: the same two documents as for a single
        // "important".
        QTest::newRow("10,000 characters of words") << QStringLiteral("important ").repeated(1000) << 2;
        // Accents are ignored when matching, so nothing is left of this query and it lists
        // everything, as an empty one does.
        QTest::newRow("a lone combining mark") << QStringLiteral("\u0301") << 6;
        // Half of a surrogate pair is not a valid character, but it still counts as a query: it
        // matches nothing instead of listing everything.
        QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) << 0;
    }
    void oddQueries()
    {
        QFETCH(QString, query);
        QFETCH(int, found);
        QCOMPARE(DocumentSearch::search(store(), query).size(), found);
    }

    // Where a result points: the block (and item) of its match and its position.
    void place()
    {
        // One copy serves both the search and the checks, so the ids compared below come from the
        // very documents that were searched.
        const QList<TovraDocument> documents = store();
        const QList<DocumentSearch::Result> results
            = DocumentSearch::search(documents, QStringLiteral("beans"));
        QCOMPARE(results.size(), 1);
        // Block 0 is the heading, block 1 the line of text and block 2 the checklist card.
        const Block& card = documents[2].blocks[2];
        QCOMPARE(results[0].documentId, documents[2].id);
        QCOMPARE(results[0].blockId, card.id);
        QCOMPARE(results[0].todoId, card.todos->at(0).id);
        // Counted within the item's own text: "buy " takes up 0 to 3.
        QCOMPARE(results[0].position, 4);
        QVERIFY(!results[0].isSpark);
    }

    // A long line is cut around its match, which stays whole and marked.
    void longLine()
    {
        // The match starts at 200 × 6 = 1200 with as much text again after it, so the line has to
        // be cut at both ends.
        const QString text = QStringLiteral("lorem ").repeated(200) + QStringLiteral("needle")
            + QStringLiteral(" ipsum").repeated(200);
        const QList<DocumentSearch::Result> results
            = DocumentSearch::search({documentFrom(Space::work, 1, {text})}, QStringLiteral("needle"));
        QCOMPARE(results.size(), 1);
        const DocumentSearch::Result& result = results[0];
        // The two extra characters are the ellipses, one at each end.
        QVERIFY(result.line.size() <= DocumentSearch::lineLength + 2);
        // The offsets must fit the shortened line and not the full text, where the match starts at
        // 1200.
        QCOMPARE(result.line.mid(result.lineMatchStart, result.lineMatchLength), QStringLiteral("needle"));
        QVERIFY(result.line.startsWith(u'…'));
        QVERIFY(result.line.endsWith(u'…'));
    }

    // A newer query stops an older one, which then gives nothing.
    void staleQueryStops()
    {
        // The counter names the newest query, and the last argument of search is the number of the
        // query being run. Number 1 is already out of date and gives nothing, although "doc"
        // matches two titles; number 2 is current and finds both.
        const std::atomic<int> generation {2};
        QVERIFY(DocumentSearch::search(store(), QStringLiteral("doc"), &generation, 1).isEmpty());
        QCOMPARE(DocumentSearch::search(store(), QStringLiteral("doc"), &generation, 2).size(), 2);
    }
};

int runDocumentSearchTests(int argc, char** argv)
{
    // The object lives on the stack for the whole run, and the number of failures goes back to the
    // caller.
    DocumentSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentsearch.moc"
