// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A list merged with another machine's version of the store becoming the state:
// what observers hear, what stays open, what is written.

#include "StateTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace StateTestSupport;

// QSignalSpy keeps signal arguments as QVariant, and the tests read the conflict list back out of
// one with value<QList<StoreMerge::Conflict>>().
Q_DECLARE_METATYPE(QList<StoreMerge::Conflict>)

namespace {
// Takes the first argument of each recorded emission, in the order emitted. Comparing the result
// with an expected list therefore also catches a wrong order or a repeated signal. It fits only
// signals whose first argument is the document's id.
QList<QUuid> spied(const QSignalSpy& spy)
{
    QList<QUuid> result;
    for (const QList<QVariant>& arguments : spy)
        result.append(arguments.first().value<QUuid>());
    return result;
}

// Works on its own copy, so the caller's document keeps its text. The id stays the same, which
// makes the result a changed version of that document, not a new one. The block index must exist.
TovraDocument withText(TovraDocument document, int block, const QString& text, Timestamp updatedAt)
{
    document.blocks[block].content = text;
    document.updatedAt = updatedAt;
    return document;
}
}

// Qt Test pairs the slots by name: adopt_data() fills the table and adopt() then runs once per
// row, and likewise for editsDuringTheMergeAreKept. Q_OBJECT in a .cpp file needs the .moc include
// at the end.
class MergeAdoptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void adopt_data();
    void adopt();
    void conflictsAreTold();
    void editsDuringTheMergeAreKept_data();
    void editsDuringTheMergeAreKept();
};

// The id lists are compared in order with what the spies recorded, so each row fixes the sequence
// of signals as well as their set.
void MergeAdoptTest::adopt_data()
{
    QTest::addColumn<QList<TovraDocument>>("stored"); // the first work document is open
    QTest::addColumn<QList<TovraDocument>>("merged");
    QTest::addColumn<QList<QUuid>>("inserted");
    QTest::addColumn<QList<QUuid>>("removed");
    QTest::addColumn<QList<QUuid>>("changed");
    QTest::addColumn<int>("open"); // index in merged of the document open afterwards
    QTest::addColumn<bool>("told"); // mergedFromElsewhere

    const TovraDocument open = document(Space::work, 100, QStringLiteral("Open"));
    const TovraDocument other = document(Space::work, 300, QStringLiteral("Other"));
    const TovraDocument spark = document(Space::ideas, 200, QStringLiteral("Spark"));
    const QList<TovraDocument> stored {open, other, spark};
    const TovraDocument added = document(Space::work, 400, QStringLiteral("Added"));
    // 5000 has to survive adoption: adopt() compares updatedAt with the merged record, so stamping
    // the time of adoption would fail the row.
    const TovraDocument edited = withText(other, 1, QStringLiteral("their words"), 5000);
    const TovraDocument editedOpen = withText(open, 1, QStringLiteral("their words"), 5000);

    // No observer hears anything here, yet adopt() still expects the save that it checks for every
    // row.
    QTest::newRow("nothing of theirs")
        << stored << stored << QList<QUuid>() << QList<QUuid>() << QList<QUuid>() << 0 << false;
    QTest::newRow("a document added, at its place")
        << stored << QList<TovraDocument> {open, added, other, spark} << QList<QUuid> {added.id}
        << QList<QUuid>() << QList<QUuid>() << 0 << true;
    QTest::newRow("a document deleted") << stored << QList<TovraDocument> {open, spark} << QList<QUuid>()
                                        << QList<QUuid> {other.id} << QList<QUuid>() << 0 << true;
    QTest::newRow("a document changed, its updatedAt kept")
        << stored << QList<TovraDocument> {open, edited, spark} << QList<QUuid>() << QList<QUuid>()
        << QList<QUuid> {other.id} << 0 << true;
    QTest::newRow("the open document changed, it stays open")
        << stored << QList<TovraDocument> {editedOpen, other, spark} << QList<QUuid>() << QList<QUuid>()
        << QList<QUuid> {open.id} << 0 << true;
    // The open document moves from index 0 to index 2 and stays open. Moving alone counts as
    // neither insertion, removal nor change, so only the edited document is announced.
    QTest::newRow("reordered and changed")
        << stored << QList<TovraDocument> {spark, edited, open} << QList<QUuid>() << QList<QUuid>()
        << QList<QUuid> {other.id} << 2 << true;
    // Two documents of the work space are left, made with 300 and 400. Index 1 is the one with
    // 400, so the choice doesn't simply fall on the first in the list.
    QTest::newRow("the open document deleted: the newest of the space opens")
        << stored << QList<TovraDocument> {other, added, spark} << QList<QUuid> {added.id}
        << QList<QUuid> {open.id} << QList<QUuid>() << 1 << true;
    // Removals are expected from the end of the list to its start: stored is open, other, spark,
    // and the signals come for spark, other, open. The -1 stands for no open document.
    QTest::newRow("everything gone: nothing open")
        << stored << QList<TovraDocument>() << QList<QUuid>() << QList<QUuid> {spark.id, other.id, open.id}
        << QList<QUuid>() << -1 << true;
}

void MergeAdoptTest::adopt()
{
    QFETCH(QList<TovraDocument>, stored);
    QFETCH(QList<TovraDocument>, merged);
    QFETCH(QList<QUuid>, inserted);
    QFETCH(QList<QUuid>, removed);
    QFETCH(QList<QUuid>, changed);
    QFETCH(int, open);
    QFETCH(bool, told);

    Store store;
    store.write(stored);
    const auto state = store.open();
    // The expected index of each row relies on the first stored document being open before the
    // merge.
    QCOMPARE(state->openDocumentID(), std::optional(stored.first().id));
    QSignalSpy insertedSpy(state.get(), &AppState::documentInserted);
    QSignalSpy removedSpy(state.get(), &AppState::documentRemoved);
    QSignalSpy aboutToRemove(state.get(), &AppState::documentAboutToBeRemoved);
    QSignalSpy changedSpy(state.get(), &AppState::documentChanged);
    QSignalSpy aboutToChange(state.get(), &AppState::documentAboutToChange);
    QSignalSpy listChanged(state.get(), &AppState::documentsChanged);
    QSignalSpy toldSpy(state.get(), &AppState::mergedFromElsewhere);
    QSignalSpy saved(state.get(), &AppState::saved);
    // Observers of an announced change read the record as it was before it.
    QList<QString> textsBefore;
    // The slot runs during the emission, so it sees the record as it stands at that moment. It
    // dereferences documentById(), so the document must still be in the list then.
    connect(state.get(), &AppState::documentAboutToChange, this,
        [&](const QUuid& id) { textsBefore.append(state->documentById(id)->blocks[1].content.toString()); });

    // With no conflicts passed, whether mergedFromElsewhere is emitted depends on the difference
    // between the lists alone.
    state->adoptMergedDocuments(merged, {});

    QCOMPARE(ids(state->documents()), ids(merged));
    for (qsizetype i = 0; i < merged.size(); ++i) {
        // Matching ids would also pass with stale records, so time and text are compared too.
        QCOMPARE(state->documents()[i].updatedAt, merged[i].updatedAt);
        QCOMPARE(state->documents()[i].blocks[1].content, merged[i].blocks[1].content);
    }
    QCOMPARE(spied(insertedSpy), inserted);
    QCOMPARE(spied(removedSpy), removed);
    QCOMPARE(spied(aboutToRemove), removed);
    QCOMPARE(spied(changedSpy), changed);
    QCOMPARE(spied(aboutToChange), changed);
    // One entry per changed document. Finding "their words" here would mean that the record had
    // been replaced before the announcement.
    QCOMPARE(textsBefore, QList<QString>(changed.size(), QString()));
    // One signal covers the whole adoption: the row with both an insertion and a removal still
    // expects 1, not 2.
    QCOMPARE(listChanged.count(), told ? 1 : 0);
    QCOMPARE(toldSpy.count(), told ? 1 : 0);
    QCOMPARE(state->openDocumentID(), open >= 0 ? std::optional(merged[open].id) : std::optional<QUuid>());

    // Written at once, not after the debounce: the file on disk may be theirs.
    QVERIFY(!state->hasPendingSave());
    // wait() counts only emissions that arrive while it runs, so saved must come through the event
    // loop after adoptMergedDocuments() has returned.
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.first().first().toBool(), true);
    const std::optional<QList<TovraDocument>> written = store.documents();
    QVERIFY(written);
    QCOMPARE(ids(*written), ids(merged));
    for (qsizetype i = 0; i < merged.size(); ++i)
        QCOMPARE(written->at(i).updatedAt, merged[i].updatedAt);
}

void MergeAdoptTest::conflictsAreTold()
{
    Store store;
    TovraDocument open = document(Space::work, 100, QStringLiteral("Open"));
    open.blocks[1].content = QStringLiteral("ours");
    store.write({open});
    const auto state = store.open();
    QSignalSpy told(state.get(), &AppState::mergedFromElsewhere);

    // Both sides changed the body: ours in place, theirs after it with a new id. A
    // record that shares ours' blocks is still one that changed.
    TovraDocument merged = *state->openDocument();
    Block theirs = Block::make(BlockType::TextSmall);
    theirs.content = QStringLiteral("theirs");
    // The document has two blocks, title and body, so index 2 puts theirs directly after ours and
    // makes three.
    merged.blocks.insert(2, theirs);
    const StoreMerge::Conflict conflict {open.id, open.blocks[1].id, theirs.id};
    state->adoptMergedDocuments({merged}, {conflict});

    QCOMPARE(told.count(), 1);
    QCOMPARE(
        told.first().first().value<QList<StoreMerge::Conflict>>(), QList<StoreMerge::Conflict> {conflict});
    QCOMPARE(state->openDocument()->blocks.size(), 3);
    QCOMPARE(state->openDocument()->blocks[2].content.toString(), QStringLiteral("theirs"));

    // Conflicts alone are told even when the list is already the merged one.
    state->adoptMergedDocuments(state->documents(), {conflict});
    // The spy's count runs on from the first adoption, so 2 means one more emission.
    QCOMPARE(told.count(), 2);
}

void MergeAdoptTest::editsDuringTheMergeAreKept_data()
{
    // Edits: "type N" (block N's text), "split N" (block N split at its middle),
    // "change N" (theirs' text), "conflict N" (the merge kept theirs after block N),
    // "delete other", "change other", "create".
    QTest::addColumn<QStringList>("here"); // made after the merge took its copy
    QTest::addColumn<QStringList>("theirs"); // in the merged list
    QTest::addColumn<QStringList>("texts"); // of the open document afterwards
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<bool>("otherKept");

    // Block 0 is the title, so the N of an edit is an index into this list: "type 2" touches
    // "two".
    const QStringList base {"Title", "one", "two", "three"};
    QTest::newRow("nothing here since") << QStringList() << QStringList {"change 2"}
                                        << QStringList {"Title", "one", "theirs", "three"} << 0 << true;
    QTest::newRow("typing in another block")
        << QStringList {"type 1"} << QStringList {"change 2"}
        << QStringList {"Title", "one typed", "theirs", "three"} << 0 << true;
    // The copy had "two", this side now has "two typed" and the merged list "theirs". Both differ
    // from the copy, so ours stays at index 2, theirs becomes a block at index 3, and a conflict
    // is reported that the merge itself had not found.
    QTest::newRow("typing in the block theirs changed: a conflict")
        << QStringList {"type 2"} << QStringList {"change 2"}
        << QStringList {"Title", "one", "two typed", "theirs", "three"} << 1 << true;
    // The merged list already holds "theirs" at index 2. Typing on in block 1 must neither add a
    // second copy of it nor report the conflict twice.
    QTest::newRow("typing on in a conflict the merge found")
        << QStringList {"type 1"} << QStringList {"conflict 1"}
        << QStringList {"Title", "one typed", "theirs", "two", "three"} << 1 << true;
    QTest::newRow("a line break here") << QStringList {"split 3"} << QStringList {"change 1"}
                                       << QStringList {"Title", "theirs", "two", "th", "ree"} << 0 << true;
    // The open document keeps its base texts because both edits concern the other document, which
    // comes back with their change.
    QTest::newRow("deleted here, changed there: kept")
        << QStringList {"delete other"} << QStringList {"change other"} << base << 0 << true;
    QTest::newRow("deleted here, unchanged there: gone")
        << QStringList {"delete other"} << QStringList {"change 1"}
        << QStringList {"Title", "theirs", "two", "three"} << 0 << false;
    // The new document is in neither the copy nor the merged list. Its absence from the copy tells
    // it apart from one deleted elsewhere.
    QTest::newRow("made here: kept") << QStringList {"create"} << QStringList {"change 1"}
                                     << QStringList {"Title", "theirs", "two", "three"} << 0 << true;
}

// Three versions meet here: the copy the merge started from, the merged list built from it, and
// the live state edited after the copy was taken.
void MergeAdoptTest::editsDuringTheMergeAreKept()
{
    QFETCH(QStringList, here);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, texts);
    QFETCH(int, conflicts);
    QFETCH(bool, otherKept);

    Store store;
    TovraDocument open = document(Space::work, 100, QStringLiteral("Title"));
    open.blocks[1].content = QStringLiteral("one");
    for (const char* text : {"two", "three"}) {
        Block block = Block::make(BlockType::TextSmall);
        block.content = QString::fromLatin1(text);
        open.blocks.append(block);
    }
    const TovraDocument other = document(Space::work, 50, QStringLiteral("Other"));
    store.write({open, other});
    const auto state = store.open();

    // The merge's copy of this side, and what it made of theirs.
    const QList<TovraDocument> copy = state->documents();
    QList<TovraDocument> merged = copy;
    QList<StoreMerge::Conflict> found;
    for (const QString& edit : theirs) {
        // Without a number after the space, as in "change other" or "create", this gives 0, and
        // those branches don't use it.
        const int n = edit.section(u' ', 1).toInt();
        // Must be tested before the general "change" branch, which would take n as 0 and overwrite
        // the title of the open document.
        if (edit == u"change other") {
            merged[1].blocks[1].content = QStringLiteral("theirs");
        } else if (edit.startsWith(u"change")) {
            merged[0].blocks[n].content = QStringLiteral("theirs");
        } else {
            Block copyOfTheirs = Block::make(BlockType::TextSmall);
            copyOfTheirs.content = QStringLiteral("theirs");
            merged[0].blocks.insert(n + 1, copyOfTheirs);
            found.append({open.id, open.blocks[n].id, copyOfTheirs.id});
        }
    }
    // Meanwhile, here.
    QUuid created;
    for (const QString& edit : here) {
        const int n = edit.section(u' ', 1).toInt();
        if (edit.startsWith(u"type")) {
            state->editBlockContent(
                open.id, n, state->openDocument()->blocks[n].content.toString() + " typed");
        } else if (edit.startsWith(u"split")) {
            // The halves are fixed texts, so "split" fits only block 3, "three". The head starts
            // as a copy of the existing block, while the tail is a newly made one.
            Block tail = Block::make(BlockType::TextSmall);
            tail.content = QStringLiteral("ree");
            Block head = state->openDocument()->blocks[n];
            head.content = QStringLiteral("th");
            QVERIFY(state->replaceBlocks(open.id, n, 1, {head, tail}));
        } else if (edit == u"delete other") {
            state->permanentlyDeleteDocument(other);
        } else if (edit == u"create") {
            state->createDocument(Space::work);
            created = *state->openDocumentID();
            // Creating a document opens it, which is how its id is read. The first document is
            // opened again because the checks at the end expect it.
            QVERIFY(state->openDocumentWithId(open.id));
        }
    }
    // Created only after the local edits, so the spy records nothing but the adoption.
    QSignalSpy told(state.get(), &AppState::mergedFromElsewhere);

    state->adoptMergedDocumentsSince(merged, found, copy);

    QStringList now;
    for (const Block& block : state->documentById(open.id)->blocks)
        now.append(block.content.toString());
    QCOMPARE(now, texts);
    QCOMPARE(told.count(), 1);
    const auto reported = told.first().first().value<QList<StoreMerge::Conflict>>();
    QCOMPARE(reported.size(), conflicts);
    for (const StoreMerge::Conflict& conflict : reported) {
        // Ours in place, theirs right after it.
        const TovraDocument* document = state->documentById(conflict.documentId);
        QVERIFY(document);
        const int ours = document->indexOfBlock(conflict.ourBlockId);
        QVERIFY(ours >= 0);
        // For "type 2" ours is at index 2 and theirs must be at 3. Rows without conflicts skip
        // this loop.
        QCOMPARE(document->indexOfBlock(conflict.theirBlockId), ours + 1);
    }
    QCOMPARE(state->documentById(other.id) != nullptr, otherKept);
    if (!created.isNull())
        QVERIFY(state->documentById(created));
    QCOMPARE(state->openDocumentID(), std::optional(open.id));
}

// Returns what qExec() returns, which is 0 when all tests passed.
int runMergeAdoptTests(int argc, char** argv)
{
    MergeAdoptTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mergeadopt.moc"
