// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentsTestSupport.h"
#include "FindInDocument.h"
#include "FindMatches.h"
#include "IdText.h"

#include <QSignalSpy>
#include <QTest>

// Find in the document: where the matches are, in every kind of text, and how they
// and the current match follow the edits made while the bar is open.
class FindTest : public QObject {
    Q_OBJECT

    // Each match as "block:start+length", or "block/item:start+length" in a
    // checklist; a "*" after the current one.
    static QStringList describe(
        const TovraDocument& document, const QList<FindMatches::Match>& matches, int current = 0)
    {
        // The current number counts from 1, as FindInDocument::current() does, so the default 0
        // puts a star on no match. Blocks and items are printed by index, not by id, so the
        // expected lists can be written by hand.
        QStringList out;
        for (qsizetype m = 0; m < matches.size(); ++m) {
            const FindMatches::Match& match = matches[m];
            const int block = document.indexOfBlock(match.place.blockId);
            QString place = QString::number(block);
            if (!match.place.todoId.isNull()) {
                // The start of a match in a checklist counts from its own item's text, so the item
                // index has to be printed too, or matches in two items of one block would look the
                // same.
                const QList<TodoItem>& todos = *document.blocks[block].todos;
                for (int t = 0; t < todos.size(); ++t) {
                    if (todos[t].id == match.place.todoId)
                        place += u'/' + QString::number(t);
                }
            }
            out.append(QStringLiteral("%1:%2+%3%4")
                           .arg(place)
                           .arg(match.start)
                           .arg(match.length)
                           .arg(m + 1 == current ? QStringLiteral("*") : QString()));
        }
        return out;
    }

private Q_SLOTS:
    void positions_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("matches");

        // Seven texts make six blocks: the two "- " lines share one checklist, block 4, so the
        // banner is block 5. Starts count without the markup: in "# Title words" the match is at
        // 6, not 8.
        const QStringList kinds {"# Title words", "body words", "> quoted words", "` code(words)",
            "- item words", "- other", "= banner words"};
        QTest::newRow("every kind of text")
            << kinds << "words" << QStringList {"0:6+5", "1:5+5", "2:7+5", "3:5+5", "4/0:5+5", "5:7+5"};
        QTest::newRow("case") << QStringList {"Word WORD word"} << "wORd"
                              << QStringList {"0:0+4", "0:5+4", "0:10+4"};
        // The query has the accent and the text has it in some places only; the plain "cafe" must
        // be found as well.
        QTest::newRow("accents both ways")
            << QStringList {QStringLiteral("Café cafe CAFÉ")} << QStringLiteral("café")
            << QStringList {"0:0+4", "0:5+4", "0:10+4"};
        // The start and length are in the text as it is stored. Each word is four letters and a
        // combining accent, so a query of 4 gives a match of 5, and the second word starts at 6,
        // after the space at 5.
        QTest::newRow("a decomposed accent counts in the original") << QStringList {
            QStringLiteral("cafe\u0301 cafe\u0301")} << "cafe" << QStringList {"0:0+5", "0:6+5"};
        // The search goes on from the end of the last match: 0 and 2 are taken, and the single
        // letter left at 4 is too short for a third.
        QTest::newRow("matches do not overlap")
            << QStringList {"aaaaa"} << "aa" << QStringList {"0:0+2", "0:2+2"};
        // The second text has both words in the wrong order, so it must give nothing.
        QTest::newRow("a phrase, not words")
            << QStringList {"big red dog", "red big"} << "big red" << QStringList {"0:0+7"};
        QTest::newRow("regular expression characters")
            << QStringList {"a.*[b .*["} << ".*[" << QStringList {"0:1+3", "0:6+3"};
        // Emphasis marks stay in the text as plain characters and can be searched for. The single
        // stars around "it" are no match for two.
        QTest::newRow("markdown characters")
            << QStringList {"**bold** and *it*"} << "**" << QStringList {"0:0+2", "0:6+2"};
        // The query has four bare letters; the text has the same four with three vowel and letter
        // points, which the match covers, hence 7.
        QTest::newRow("right to left")
            << QStringList {QStringLiteral("שָׁלוֹם")} << QStringLiteral("שלום") << QStringList {"0:0+7"};
        QTest::newRow("one character") << QStringList {"abcabc"} << "b" << QStringList {"0:1+1", "0:4+1"};
        // The text does hold two spaces in a row, so an empty result shows that a blank query is
        // turned down, not that it was missed.
        QTest::newRow("only spaces find nothing") << QStringList {"a  b"} << "  " << QStringList {};
        QTest::newRow("no match") << QStringList {"abc"} << "abd" << QStringList {};
        // The query is far longer than the text, so a search that subtracts the lengths must cope
        // with a negative result.
        QTest::newRow("10,000 characters") << QStringList {"xxxx"} << QString(10000, u'x') << QStringList {};
    }
    void positions()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, query);
        QFETCH(QStringList, matches);
        const TovraDocument document = documentFrom(Space::work, 1, texts);
        FindMatches finder;
        QCOMPARE(describe(document, finder.find(document, query)), matches);
        // Folds kept from the first search give the same answer.
        QCOMPARE(describe(document, finder.find(document, query)), matches);
    }

    // A long text held in pieces finds what the same text held whole finds, a
    // phrase across two pieces included, before and after a key changes one piece.
    void piecesOfALongText_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("piece"); // the piece the key changes
        QTest::addColumn<QString>("typed"); // its new text
        // The phrase starts in the second piece and ends in the third, over the space that joins
        // them. The edit is in the first piece, so the match keeps its words but moves from 14 to
        // 18 in the joined text.
        QTest::newRow("a phrase across two pieces") << "cat dog" << 0 << "cat one two";
        QTest::newRow("a word in every piece") << "cat" << 1 << QStringLiteral("thrée CAT");
        // This query ends with no matches, which is why the last check of the test lets it
        // through.
        QTest::newRow("a match typed away") << "three" << 1 << "four cat";
        // There is no match before the edit and one after it, so what was kept for the changed
        // piece must not be used again.
        QTest::newRow("accents in one piece") << "cafe" << 2 << QStringLiteral("dog café cat");
    }
    void piecesOfALongText()
    {
        QFETCH(QString, query);
        QFETCH(int, piece);
        QFETCH(QString, typed);
        const QList<BlockText::Piece> pieces {{QStringLiteral("one two"), u'\n'},
            {QStringLiteral("three cat"), u' '}, {QStringLiteral("dog cat"), 0}};
        TovraDocument document = documentFrom(Space::work, 1, {"x"});
        document.blocks[0].content = BlockText::fromPieces(pieces);
        // Without this check the test could compare one whole text with another and prove nothing
        // about pieces.
        QVERIFY(document.blocks[0].content.isPieced());
        // Takes the document by value, so the pieced one stays as it is. The copy keeps the block
        // ids, which lets describe() look up the matches of both finders in the same document.
        const auto whole = [](TovraDocument copy) {
            copy.blocks[0].content = copy.blocks[0].content.toString();
            return copy;
        };
        // The finder lives through the edit, so its second search may use what it kept from the
        // first. The reference has its own finder, so the two share nothing.
        FindMatches finder;
        FindMatches reference;
        QCOMPARE(describe(document, finder.find(document, query)),
            describe(document, reference.find(whole(document), query)));
        document.blocks[0].content = document.blocks[0].content.withPiece(piece, typed);
        QCOMPARE(describe(document, finder.find(document, query)),
            describe(document, reference.find(whole(document), query)));
        // Two empty lists compare equal, so this makes sure that something was really found after
        // the edit.
        QVERIFY(!finder.find(document, query).isEmpty() || query == u"three");
    }

    // Typing while the bar is open keeps the matches a fresh search would find: only
    // the stretch around each key is searched again.
    void typingKeepsWhatAFreshSearchFinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        // Edits in turn, each "position:removed:inserted".
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("pieces"); // the text held in pieces of 8 characters

        const QString text = QStringLiteral("the cat sat on the mat, the cat ran");
        // The text has 35 characters. The first key makes "cats" of the first "cat" and the text
        // 36 long, so the next edits add " cats" at its end, and the last letter completes a
        // second match.
        QTest::newRow("a match typed letter by letter")
            << text << "cats" << QStringList {"7:0:s", "36:0: c", "38:0:a", "39:0:t", "40:0:s"} << false;
        // Removing the "a" at 5 breaks the first match and putting it back restores it. Deleting
        // the first four characters then moves the matches left by 4.
        QTest::newRow("a match typed away and back")
            << text << "cat" << QStringList {"5:1:", "5:0:a", "0:4:"} << false;
        // Each key shifts what follows: the insert at 35 lands inside "ran", past the last match,
        // and the last edit deletes three characters between two matches.
        QTest::newRow("keys before and after every match")
            << text << "the" << QStringList {"0:0:x", "20:0:y", "35:0:z", "10:3:"} << false;
        QTest::newRow("a key inside a match") << text << "the cat" << QStringList {"3:0:-", "3:1:"} << false;
        // The accent lengthens the first match from 4 to 5 without changing its letters and pushes
        // the second from 5 to 6; the "x" then moves both by one.
        QTest::newRow("an accent typed on a matched letter")
            << QStringLiteral("cafe cafe") << "cafe" << QStringList {QStringLiteral("4:0:\u0301"), "0:0:x"}
            << false;
        // A key can change the pairing far from where it was typed. Deleting the space at 5 joins
        // two runs into eight letters, so the match that was at 6 in the second run is now one of
        // 0, 2, 4 and 6.
        QTest::newRow("a phrase that overlaps itself")
            << QStringLiteral("aaaa aaa") << "aa" << QStringList {"1:0:a", "5:1:"} << false;
        // The first edit gives "the catat sat", whose first pieces are "the cata" and "t sat on",
        // so the match at 7 lies across the cut.
        QTest::newRow("a long text in pieces")
            << text << "at" << QStringList {"7:0:at", "16:2:", "30:0:cat "} << true;
    }
    void typingKeepsWhatAFreshSearchFinds()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QStringList, edits);
        QFETCH(bool, pieces);

        // As a text in pieces: 8 characters each, none between them.
        const auto held = [pieces](const QString& whole) {
            if (!pieces)
                return BlockText(whole);
            QList<BlockText::Piece> parts;
            // The last piece takes what is left: 35 characters make four pieces of 8 and one of 3.
            for (qsizetype at = 0; at < whole.size(); at += 8)
                parts.append({whole.mid(at, 8), 0});
            return BlockText::fromPieces(parts);
        };
        StateFixture f;
        const QUuid id = f.open({"# Title", "x"});
        // The text replaces the "x" of block 1 before the search opens, so the edits start from a
        // text the state already holds.
        QVERIFY(f.state->editBlockContent(id, 1, held(text)));
        FindInDocument find;
        find.setAppState(f.state.get());
        find.setDocumentID(idText(id));
        find.setActive(true);
        find.setQuery(query);
        QString now = text;
        for (const QString& edit : edits) {
            const QStringList parts = edit.split(u':');
            // The expected text is worked out here with plain string cuts: "5:1:" keeps the first
            // 5 characters, inserts nothing and goes on from 6. Positions count in the text as the
            // edits before it left it.
            now = now.left(parts[0].toInt()) + parts[2] + now.mid(parts[0].toInt() + parts[1].toInt());
            QVERIFY(f.state->editBlockContent(id, 1, held(now)));
            // Brings the matches up to date at once, so they can be compared right after each key;
            // acrossEdits() waits for them instead.
            find.refresh();
            const TovraDocument& document = *f.state->documentById(id);
            // A new finder for each edit has nothing kept from an earlier search, so it is a fair
            // measure for the one that followed the typing.
            FindMatches fresh;
            QCOMPARE(describe(document, find.matches()), describe(document, fresh.find(document, query)));
        }
    }

    void acrossEdits_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("steps"); // Return pressed this many times
        // "N=text" replaces the text of block N (typing); "+N=text" inserts a body
        // block before N; "-N" deletes block N.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("matches");

        // Before the edit "cat" matches four times, at 0:0, 1:2, 1:12 and 3:0, so a row's steps of
        // 1 to 4 picks one of these as the current match.
        const QStringList texts {"# cat", "a cat and a cat", "no match", "cat"};
        QTest::newRow("typing before the current match moves it")
            << texts << 2 << "1=xx a cat and a cat" << QStringList {"0:0+3", "1:5+3*", "1:15+3", "3:0+3"};
        // The current match is the third, at 1:12. The "cat " typed before it moves it to 1:16 and
        // makes it the fourth, so the star must follow the match, not its number.
        QTest::newRow("typing a new match before the current one")
            << texts << 3 << "1=cat a cat and a cat"
            << QStringList {"0:0+3", "1:0+3", "1:6+3", "1:16+3*", "3:0+3"};
        QTest::newRow("the current match typed away: the next one")
            << texts << 2 << "1=a dog and a cat" << QStringList {"0:0+3", "1:12+3*", "3:0+3"};
        QTest::newRow("a match typed in another block")
            << texts << 1 << "2=no cat" << QStringList {"0:0+3*", "1:2+3", "1:12+3", "2:3+3", "3:0+3"};
        // The new block moves the others down by one, so the current match goes from block 3 to
        // block 4 with its position unchanged.
        QTest::newRow("a block with matches inserted before")
            << texts << 4 << "+0=cat" << QStringList {"0:0+3", "1:0+3", "2:2+3", "2:12+3", "4:0+3*"};
        // Both matches of block 1 go with it, so the current one passes to the next match left, in
        // the old block 3, now block 2.
        QTest::newRow("the current match's block deleted")
            << texts << 2 << "-1" << QStringList {"0:0+3", "2:0+3*"};
        QTest::newRow("every match typed away") << QStringList {"cat"} << 1 << "0=dog" << QStringList {};
    }
    void acrossEdits()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, steps);
        QFETCH(QString, edit);
        QFETCH(QStringList, matches);

        StateFixture f;
        const QUuid id = f.open(texts);
        FindInDocument find;
        find.setAppState(f.state.get());
        find.setDocumentID(idText(id));
        find.setActive(true);
        find.setQuery(QStringLiteral("cat"));
        // Setting the query already makes the first match current, so one step needs no call to
        // next().
        for (int i = 1; i < steps; ++i)
            find.next();

        const TovraDocument* document = f.state->documentById(id);
        const QStringList parts = edit.split(u'=');
        if (edit.startsWith(u'-') || edit.startsWith(u'+')) {
            // Inserting or deleting a block is done on a copy, which is handed back whole; the
            // state's own document is only read here. A delete has no "=", so its second part is
            // never looked at.
            TovraDocument copy = *document;
            const int at = parts[0].mid(1).toInt();
            if (edit.startsWith(u'-'))
                copy.blocks.removeAt(at);
            else
                copy.blocks.insert(at, blocksFrom({parts[1]}).first());
            f.state->updateDocument(copy);
        } else {
            // Plain typing takes the road of a key: one block's content replaced.
            QVERIFY(f.state->editBlockContent(id, parts[0].toInt(), parts[1]));
        }
        // The document is fetched again so that the block indexes are those after the edit.
        document = f.state->documentById(id);
        // The matches may follow the edit a little later, through the event loop, so this tries
        // again until they agree or the time runs out.
        QTRY_COMPARE(describe(*document, find.matches(), find.current()), matches);
        QCOMPARE(find.count(), matches.size());
    }

    // Marks for one piece of a long text: the matches that reach into it, counted
    // from its start.
    void marksOfAPiece()
    {
        StateFixture f;
        const QUuid id = f.open({"one cat, two cats, three"});
        FindInDocument find;
        find.setAppState(f.state.get());
        find.setDocumentID(idText(id));
        find.setActive(true);
        find.setQuery(QStringLiteral("cat"));
        const FindMatches::Place place {f.state->documentById(id)->blocks[0].id, {}};
        // The piece covers 6 to 15. The first "cat", at 4 to 6, reaches in by its last letter, so
        // it is cut to 0+1 and is still the current one. The second starts at 13, which is 7 in
        // the piece, and ends exactly at the piece's end.
        const QList<FindInDocument::Mark> marks = find.marks(place, 6, 10);
        QCOMPARE(marks.size(), 2);
        const auto text = [](const FindInDocument::Mark& mark) {
            return QStringLiteral("%1+%2%3").arg(mark.start).arg(mark.length).arg(mark.current ? "*" : "");
        };
        QCOMPARE(text(marks[0]), QStringLiteral("0+1*"));
        QCOMPARE(text(marks[1]), QStringLiteral("7+3"));
    }

    // Next and previous go round the ends; each asks for its match to be shown.
    void nextAndPrevious()
    {
        StateFixture f;
        const QUuid id = f.open({"cat", "cat cat"});
        FindInDocument find;
        find.setAppState(f.state.get());
        find.setDocumentID(idText(id));
        find.setActive(true);
        find.setQuery(QStringLiteral("cat"));
        // Watches from after the query is set, so what the spy holds comes from the moves below.
        QSignalSpy reveal(&find, &FindInDocument::revealRequested);
        QCOMPARE(find.current(), 1);
        // There are three matches, one in the first block and two in the second, so going back
        // from the first lands on 3.
        find.previous();
        QCOMPARE(find.current(), 3);
        find.next();
        QCOMPARE(find.current(), 1);
        find.next();
        QCOMPARE(find.current(), 2);
        // The signal carries the block id, the item id and the place in the text. The item is
        // empty because the match is in a body block.
        QCOMPARE(
            reveal.last(), (QVariantList {idText(f.state->documentById(id)->blocks[1].id), QString(), 0, 3}));
    }

    // The open document deleted while the bar is open: no matches, nothing to reveal.
    void openDocumentDeleted()
    {
        StateFixture f;
        const QUuid id = f.open({"cat"});
        FindInDocument find;
        find.setAppState(f.state.get());
        find.setDocumentID(idText(id));
        find.setActive(true);
        find.setQuery(QStringLiteral("cat"));
        QCOMPARE(find.count(), 1);
        QSignalSpy reveal(&find, &FindInDocument::revealRequested);
        // The search still has the document's id and one match when the document goes, so next()
        // is called on results that no longer have a text behind them.
        f.state->permanentlyDeleteDocumentById(idText(id));
        find.next();
        QCOMPARE(find.count(), 0);
        QCOMPARE(find.current(), 0);
        QVERIFY(find.currentMatchPlace().isEmpty());
        QVERIFY(reveal.isEmpty());
    }

    // Finding, moving between matches and closing write nothing.
    void storesNothing()
    {
        StateFixture f;
        const QUuid id = f.open({"cat", "- cat"});
        const QByteArray before = f.storedBytes();
        FindInDocument find;
        find.setAppState(f.state.get());
        find.setDocumentID(idText(id));
        find.setActive(true);
        // The first two queries are not in the texts, so next() also runs with no match to go to.
        for (const QString& query : {QStringLiteral(".*["), QStringLiteral("**"), QStringLiteral("cat")}) {
            find.setQuery(query);
            find.next();
        }
        find.setActive(false);
        // Unchanged bytes alone would not catch a save that is still waiting, so both are checked.
        QVERIFY(!f.state->hasPendingSave());
        QCOMPARE(f.storedBytes(), before);
    }
};

// The class is local to this file, so the test program reaches it through this function. It
// returns the number of failed tests, 0 when all passed.
int runFindTests(int argc, char** argv)
{
    FindTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_find.moc"
