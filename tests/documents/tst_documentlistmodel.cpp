// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the document list as they follow the state: sections, the open mark,
// pin, archive and delete, typing gathered while shown and nothing done while
// hidden, the keyboard's steps, and a heavy store; always the smallest row changes,
// never a reset.

#include "DocumentListModel.h"
#include "StateTestSupport.h"

#include "IdText.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace StateTestSupport;

namespace {
// Rows as text: "[Section]" for a header ("[Archived 2]" with its count), a
// document's title, with "*" when open and "^" when pinned.
QString describe(const DocumentListModel& model)
{
    // One string holds the whole list, so a single comparison checks the order, the headers and
    // the marks together. The marks have a fixed order: a row both open and pinned would read
    // "Plan*^".
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        const QString title = at.data(DocumentListModel::TitleRole).toString();
        if (at.data(DocumentListModel::IsHeaderRole).toBool()) {
            // Only a header with a non-empty detail shows it after its title: "Archived" with "1"
            // becomes "[Archived 1]", while "Pinned" with no detail stays "[Pinned]".
            const QString count = at.data(DocumentListModel::DetailRole).toString();
            rows.append(QStringLiteral("[%1]").arg(count.isEmpty() ? title : title + u' ' + count));
            continue;
        }
        rows.append(title
            + (at.data(DocumentListModel::IsOpenRole).toBool() ? QStringLiteral("*") : QString())
            + (at.data(DocumentListModel::IsPinnedRole).toBool() ? QStringLiteral("^") : QString()));
    }
    return rows.join(u' ');
}

TovraDocument spark(Timestamp createdAt, const QString& text)
{
    TovraDocument document = TovraDocument::make(Space::ideas, createdAt);
    // Leaves exactly one block, however many the new document came with; that block's text is what
    // the row is named after.
    document.blocks.resize(1);
    document.blocks[0].type = BlockType::TextSmall;
    document.blocks[0].content = text;
    return document;
}

// Five work documents (Plan opens first, being first in the file), two sparks and
// an archived one.
struct Fixture {
    // The createdAt values are chosen so that the file order and the list order differ. Trip
    // (500), Essay (400) and Plan (300) are listed newest first although Plan is written before
    // both.
    Fixture()
    {
        plan = document(Space::work, 300, QStringLiteral("Plan"));
        trip = document(Space::work, 500, QStringLiteral("Trip"));
        notes = document(Space::work, 100, QStringLiteral("Notes"));
        notes.isPinned = true;
        essay = document(Space::work, 400, QStringLiteral("Essay"));
        old = document(Space::work, 50, QStringLiteral("Old"));
        old.isArchived = true;
        call = spark(600, QStringLiteral("Call back"));
        idea = spark(200, QStringLiteral("An idea"));
        // The documents are kept as members as well as written out, so a test can reach one
        // through its id, as in f.plan.id.
        store.write({plan, trip, notes, call, essay, old, idea});
        state = store.open();
        model.setAppState(state.get());
        model.setActive(true);
    }

    // The order of these members matters. They are destroyed from the last to the first: the
    // tester goes before the model it watches, the model before the state it was given, and the
    // state before the store it was opened from.
    Store store;
    TovraDocument plan, trip, notes, essay, old, call, idea;
    std::unique_ptr<AppState> state;
    DocumentListModel model;
    // Members are built before the constructor's body runs, so the tester is already watching when
    // the model gets its state and fills its rows. A broken model signal fails the running test.
    QAbstractItemModelTester tester {&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Ten rows, 0 to 9, and the tests below use these numbers directly: 0 is the Pinned header, 3 is
// Trip, 5 is Plan, 7 is the first spark and 9 is the Archived header. Changing the fixture's
// documents means recounting them.
const QString startRows
    = QStringLiteral("[Pinned] Notes^ [Documents] Trip Essay Plan* [Sparks] Call back An idea [Archived 1]");
}

class DocumentListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startRowsAndExpanding()
    {
        Fixture f;
        QCOMPARE(describe(f.model), startRows);
        QCOMPARE(f.model.openRow(), 5);
        f.model.setArchivedExpanded(true);
        QCOMPARE(describe(f.model), startRows + QStringLiteral(" Old"));
        // Old has become row 10, below its header, so the header is still row 9 whether the
        // section is folded or not.
        QVERIFY(f.model.index(9).data(DocumentListModel::ExpandedRole).toBool());
        // The archived header's action folds the section again.
        QVERIFY(f.model.activate(9));
        QCOMPARE(describe(f.model), startRows);
        QVERIFY(!f.model.index(9).data(DocumentListModel::ExpandedRole).toBool());
        // Words and the relative date, from the state's clock.
        f.state->captureSpark(QStringLiteral("Fresh"));
        // The new spark is the newest, so it takes row 7, where "Call back" was. The check retries
        // because the row may arrive only once the event loop has run.
        QTRY_COMPARE(f.model.index(7).data(DocumentListModel::DetailRole).toString(),
            QStringLiteral("1 word \u00B7 Just now"));
        // Row 3 is Trip, whose heading alone makes the one word. Only the start is compared, which
        // leaves the date after the dot unchecked.
        QVERIFY(
            f.model.index(3).data(DocumentListModel::DetailRole).toString().startsWith(u"1 word \u00B7 "));
    }

    void followsChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        // Trip (500) is newer than Notes (100), so it goes above it in the pinned section and
        // leaves Documents altogether.
        QTest::newRow("pin")
            << "pin Trip"
            << "[Pinned] Trip^ Notes^ [Documents] Essay Plan* [Sparks] Call back An idea [Archived 1]";
        // Notes falls to the end of Documents because its createdAt of 100 is below Plan's 300.
        QTest::newRow("unpin the last pinned: its header goes")
            << "pin Notes"
            << "[Documents] Trip Essay Plan* Notes [Sparks] Call back An idea [Archived 1]";
        // No visible row has the open mark afterwards: Plan is inside the folded section, and
        // neither Trip nor Essay takes the mark over.
        QTest::newRow("archive the open document")
            << "archive Plan"
            << "[Pinned] Notes^ [Documents] Trip Essay [Sparks] Call back An idea [Archived 2]";
        // Old was the one archived document, so the Archived header goes away with it. Made at 50,
        // it comes last among the documents.
        QTest::newRow("unarchive")
            << "archive Old"
            << "[Pinned] Notes^ [Documents] Trip Essay Plan* Old [Sparks] Call back An idea";
        // The newest work document opens in its place.
        QTest::newRow("delete the open document")
            << "delete Plan"
            << "[Pinned] Notes^ [Documents] Trip* Essay [Sparks] Call back An idea [Archived 1]";
        QTest::newRow("delete a spark")
            << "delete Call back"
            << "[Pinned] Notes^ [Documents] Trip Essay Plan* [Sparks] An idea [Archived 1]";
        QTest::newRow("open a spark")
            << "open An idea"
            << "[Pinned] Notes^ [Documents] Trip Essay Plan [Sparks] Call back An idea* [Archived 1]";
        QTest::newRow("a new document, since one is archived")
            << "create"
            << "[Pinned] Notes^ [Documents] Untitled* Trip Essay Plan [Sparks] Call back An idea [Archived "
               "1]";
        QTest::newRow("a new spark")
            << "capture Fresh"
            << "[Pinned] Notes^ [Documents] Trip Essay Plan* [Sparks] Fresh Call back An idea [Archived 1]";
        // The row keeps its place, since the order follows createdAt and not the title.
        QTest::newRow("a retitled heading")
            << "retitle Plan"
            << "[Pinned] Notes^ [Documents] Trip Essay Plan B* [Sparks] Call back An idea [Archived 1]";
    }

    void followsChanges()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        Fixture f;
        // Attached after the fixture has filled the model, so it counts just the resets that the
        // action causes.
        QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
        // The first word is the verb and everything after the first space is the title, so "delete
        // Call back" gives "delete" and "Call back".
        const QString verb = action.section(u' ', 0, 0);
        const QString title = action.section(u' ', 1);
        // Stays null for "create" and "capture Fresh", which match no existing title; their
        // branches below don't use it. Old has to be found here while its section is folded, so
        // titles are looked up by id and not by row.
        QUuid id;
        for (const TovraDocument& document : f.state->documents()) {
            if (f.model.titleOf(idText(document.id)) == title)
                id = document.id;
        }
        if (verb == u"pin") {
            // The same call pins Trip and unpins Notes, depending on what the document was before.
            QVERIFY(f.model.togglePinned(idText(id)));
        } else if (verb == u"archive") {
            QVERIFY(f.model.toggleArchived(idText(id)));
        } else if (verb == u"delete") {
            f.model.deleteDocument(idText(id));
        } else if (verb == u"open") {
            QVERIFY(f.model.activate(f.model.rowOfDocument(idText(id))));
        } else if (verb == u"create") {
            f.state->createDocument(Space::work);
        } else if (verb == u"capture") {
            f.state->captureSpark(title);
        } else if (verb == u"retitle") {
            TovraDocument copy = *f.state->documentById(id);
            copy.blocks[0].content = QStringLiteral("Plan B");
            f.state->updateDocument(copy);
        }
        // Retries while the event loop runs, so an action may update the rows at once or a little
        // later; only the final rows count.
        QTRY_COMPARE(describe(f.model), expected);
        QCOMPARE(resets.count(), 0);
    }

    // Typing in the open document while the list is shown: the title follows once
    // the keys pause, in place; hidden, the list does nothing until shown again.
    void typingWhileShownAndHidden()
    {
        Fixture f;
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy moved(&f.model, &QAbstractItemModel::rowsMoved);
        QVERIFY(f.state->editBlockContent(f.plan.id, 0, QStringLiteral("Plan two")));
        // Compared without waiting: right after the edit the row must still show the old title.
        // The retrying check that follows then sees "Plan two".
        QCOMPARE(describe(f.model), startRows);
        QTRY_COMPARE(describe(f.model),
            QString(startRows).replace(QStringLiteral("Plan*"), QStringLiteral("Plan two*")));
        // A new title leaves createdAt alone, so the row must change where it is and not move.
        QVERIFY(moved.isEmpty());

        f.model.setActive(false);
        // Drops the signals from the first half, so that whatever is counted below was sent while
        // the list was hidden.
        changed.clear();
        QVERIFY(f.state->editBlockContent(f.plan.id, 0, QStringLiteral("Plan three")));
        // A change that would move a row at once in a shown list. With the edit before it, the
        // hidden list has both a new title and a new order to catch up on.
        QVERIFY(f.state->setDocumentPinned(f.trip.id, true));
        QCoreApplication::processEvents(); // hidden, the list has nothing pending to run
        QVERIFY(changed.isEmpty());
        QVERIFY(moved.isEmpty());
        f.model.setActive(true);
        // Compared without retrying: by the time setActive(true) returns, both the pin and the new
        // title must be in the rows.
        QCOMPARE(describe(f.model),
            QStringLiteral("[Pinned] Trip^ Notes^ [Documents] Essay Plan three* [Sparks] Call back An idea "
                           "[Archived 1]"));
    }

    void keyboardSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        // Rows: 0 [Pinned] 1 Notes 2 [Documents] 3 Trip 4 Essay 5 Plan 6 [Sparks]
        // 7 Call back 8 An idea 9 [Archived 1]
        QTest::newRow("down over a header") << 1 << 1 << 3;
        // From Call back (7), row 6 is the Sparks header and is skipped, so the step ends on Plan
        // (5).
        QTest::newRow("up over a header") << 7 << -1 << 5;
        // Unlike the other headers this one can be landed on, because activating it folds or
        // unfolds its section.
        QTest::newRow("down to the archived header") << 8 << 1 << 9;
        QTest::newRow("stays at the bottom") << 9 << 1 << 9;
        // Above Notes there is just the Pinned header, which can't be landed on, so the step stays
        // at 1 and doesn't go to 0.
        QTest::newRow("stays at the top") << 1 << -1 << 1;
        // -1 means no current row. A step down then gives the first row that can be landed on,
        // which is 1 because 0 is a header; a step up gives the last, 9.
        QTest::newRow("from nowhere down") << -1 << 1 << 1;
        QTest::newRow("from nowhere up") << -1 << -1 << 9;
    }

    void keyboardSteps()
    {
        QFETCH(int, from);
        QFETCH(int, step);
        QFETCH(int, expected);
        Fixture f;
        QCOMPARE(f.model.stepRow(from, step), expected);
        QVERIFY(!f.model.activate(0)); // a plain header has no action
    }

    // The heavy store: every row is there at once, and a change moves one row.
    void heavyStore()
    {
        Store store;
        QList<TovraDocument> documents;
        // Doc 0 is made at 1000 and Doc 999 at 1999, so the newest one is the last appended and
        // the list shows them in reverse.
        for (int i = 0; i < 1000; ++i)
            documents.append(document(Space::work, 1000 + i, QStringLiteral("Doc %1").arg(i)));
        for (int i = 0; i < 10000; ++i)
            documents.append(spark(5000 + i, QStringLiteral("Spark %1").arg(i)));
        store.write(documents);
        const auto state = store.open();
        DocumentListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setAppState(state.get());
        model.setActive(true);
        // 1000 documents, 10000 sparks and two headers. Nothing is pinned or archived, so those
        // two sections have no header.
        QCOMPARE(model.count(), 11002);
        QCOMPARE(model.index(1).data(DocumentListModel::TitleRole).toString(), QStringLiteral("Doc 999"));
        // Row 0 is the Documents header, rows 1 to 1000 are the documents and 1001 is the Sparks
        // header, which makes 1002 the newest spark.
        QCOMPARE(
            model.index(1002).data(DocumentListModel::TitleRole).toString(), QStringLiteral("Spark 9999"));

        // Created after the first fill, so the rows inserted while loading don't count towards the
        // limit at the end.
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(model.togglePinned(idText(documents[10].id)));
        // Read straight after the toggle, with no event loop in between, so the model has to apply
        // a pin before togglePinned returns.
        QCOMPARE(model.index(1).data(DocumentListModel::TitleRole).toString(), QStringLiteral("Doc 10"));
        QCOMPARE(model.count(), 11003); // and the Pinned header
        model.deleteDocument(idText(documents[500].id));
        QCOMPARE(model.count(), 11002);
        QCOMPARE(resets.count(), 0);
        // Counts signals and not rows, over the pin and the delete together. A new Pinned header
        // and one moved row would take two; rebuilding the list row by row would go far past
        // three.
        QVERIFY(moved.size() + inserted.size() <= 3);
    }
};

int runDocumentListModelTests(int argc, char** argv)
{
    // qExec returns the number of failed tests, so 0 means that they all passed.
    DocumentListModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentlistmodel.moc"
