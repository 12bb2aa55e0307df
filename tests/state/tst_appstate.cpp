// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document list: what a start-up opens, creation with its limit, update, deletion,
// the ordered views of the list and the notifications that tell views what changed.

#include "StateTestSupport.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace StateTestSupport;

// Each test fills a Store, opens an AppState on it and compares the list, the signals,
// hasPendingSave and, where it matters, the bytes on disk. Spies are attached after open(), so
// they count only what the test itself causes. The state's clock reads store.now through the
// Store, so a test moves time by assigning it, and the Store has to be declared before the state
// to outlive it. Saves stay pending until flushPendingSave, which lets a test tell a requested
// save from a written one. The metatype below lets optional ids be columns of a data table.
Q_DECLARE_METATYPE(std::optional<QUuid>)

class AppStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void creation_data();
    void creation();
    void createDocumentOpensIt();
    void openAnyDocument();
    void documentLimit_data();
    void documentLimit();
    void limitFreedByDeletion();
    void pinAndArchive_data();
    void pinAndArchive();
    void restoreDeleted();
    void updateDocument_data();
    void updateDocument();
    void updateOfUnknownDocument();
    void replaceBlocks_data();
    void replaceBlocks();
    void replaceBlocksRefusesAMissingRun();
    void nestedChangeCarriesNoHint();
    void deletion_data();
    void deletion();
    void orderedViews();
    void openDocumentTitle();
    void liveBlockMove();
};

void AppStateTest::creation_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<std::optional<QUuid>>("expectedOpen");
    QTest::addColumn<QString>("expectedError");

    const TovraDocument idea = document(Space::ideas, 50);
    const TovraDocument olderWork = document(Space::work, 100);
    const TovraDocument newerWork = document(Space::work, 900);
    const TovraDocument journal = document(Space::journal, 10);

    // A missing file is a normal first start, with no error to show.
    QTest::newRow("no file") << false << QByteArray() << 0 << std::optional<QUuid>() << QString();
    QTest::newRow("empty array") << true << QByteArray("[]") << 0 << std::optional<QUuid>() << QString();
    // The first work document in file order, not the newest one.
    QTest::newRow("first work document in file order")
        << true << encodeDocuments({idea, journal, newerWork, olderWork}) << 4 << std::optional(newerWork.id)
        << QString();
    // Only a work document is opened at start, so a list of sparks alone leaves nothing open.
    QTest::newRow("only ideas opens nothing") << true << encodeDocuments({idea, document(Space::ideas, 60)})
                                              << 2 << std::optional<QUuid>() << QString();
    QTest::newRow("malformed JSON") << true << QByteArray("[{\"id\": ") << 0 << std::optional<QUuid>()
                                    << QStringLiteral("Failed to load your documents.");
    // Valid JSON of the wrong shape is treated like a broken file, not like an empty list.
    QTest::newRow("not an array") << true << QByteArray("{}") << 0 << std::optional<QUuid>()
                                  << QStringLiteral("Failed to load your documents.");
}

void AppStateTest::creation()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expectedCount);
    QFETCH(std::optional<QUuid>, expectedOpen);
    QFETCH(QString, expectedError);

    Store store;
    if (fileExists)
        store.writeRaw(bytes);
    const auto state = store.open();

    QCOMPARE(state->documents().size(), expectedCount);
    QCOMPARE(state->openDocumentID(), expectedOpen);
    QCOMPARE(state->hasOpenDocument(), expectedOpen.has_value());
    const QString loadError = state->loadError().value_or(QString());
    // Only the start is compared, since the message goes on to name a path. An empty expectation
    // matches any message, so the next check is what catches an error nobody expected.
    QVERIFY2(loadError.startsWith(expectedError), qPrintable(loadError));
    QCOMPARE(state->loadError().has_value(), !expectedError.isEmpty());
    QCOMPARE(state->currentSpace(), Space::work);
    QVERIFY(!state->hasPendingSave());
    // Loading never writes, whatever it found: a file it could not read is only
    // moved aside, byte for byte, and the message names where.
    if (expectedError.isEmpty()) {
        QCOMPARE(store.exists(), fileExists);
        if (fileExists)
            QCOMPARE(store.bytes(), bytes);
    } else {
        const QStringList entries = store.entries();
        // Exactly one entry: the unreadable file under the name it was given, with no fresh store
        // or temporary file beside it.
        QCOMPARE(entries.size(), 1);
        const QString kept = store.folder() + QLatin1Char('/') + entries.first();
        // The path stands alone on the last line of the message.
        QVERIFY2(loadError.endsWith(QLatin1Char('\n') + kept), qPrintable(loadError));
        QCOMPARE(readBytes(kept), bytes);
    }
}

void AppStateTest::createDocumentOpensIt()
{
    Store store;
    const TovraDocument first = document(Space::work, 100);
    store.write({first});
    const auto state = store.open();
    // Set after open(), which shows that the creation time is read from the clock when the
    // document is made.
    store.now = 5000;

    QSignalSpy inserted(state.get(), &AppState::documentInserted);
    QSignalSpy changed(state.get(), &AppState::documentChanged);
    QSignalSpy listChanged(state.get(), &AppState::documentsChanged);
    QSignalSpy opened(state.get(), &AppState::openDocumentIDChanged);

    state->createDocument(Space::work);

    QCOMPARE(state->documents().size(), 2);
    // New documents go to the end of the list.
    const TovraDocument& made = state->documents().last();
    QCOMPARE(made.space, Space::work);
    QCOMPARE(made.createdAt, 5000.0);
    // updatedAt stays absent until the first edit.
    QVERIFY(!made.updatedAt);
    // A new document starts with a heading block and a body block; other tests here count on these
    // two.
    QCOMPARE(made.blocks.size(), 2);
    QCOMPARE(made.blocks[0].type, BlockType::TextLarge);
    QCOMPARE(made.blocks[1].type, BlockType::TextSmall);
    QVERIFY(made.id != first.id && !made.id.isNull());

    QCOMPARE(state->openDocumentID(), std::optional(made.id));
    QCOMPARE(state->openDocumentIDText(), made.id.toString(QUuid::WithoutBraces).toUpper());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().first().value<QUuid>(), made.id);
    // A creation is announced as an insertion only. A view that also heard documentChanged would
    // handle the same document twice.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(opened.count(), 1);
    QVERIFY(state->hasPendingSave());
}

void AppStateTest::openAnyDocument()
{
    Store store;
    const TovraDocument work = document(Space::work, 100);
    const TovraDocument spark = document(Space::ideas, 200);
    store.write({work, spark});
    const auto state = store.open();
    QSignalSpy opened(state.get(), &AppState::openDocumentIDChanged);

    // A spark opens like a work document; an unknown id leaves the open one alone.
    QVERIFY(state->openDocumentById(spark.id.toString(QUuid::WithoutBraces).toUpper()));
    QCOMPARE(state->openDocumentID(), std::optional(spark.id));
    QVERIFY(!state->openDocumentWithId(QUuid::createUuid()));
    QCOMPARE(state->openDocumentID(), std::optional(spark.id));
    // Opening the document that is already open succeeds but emits nothing, so the count stays at
    // one for three requests.
    QVERIFY(state->openDocumentWithId(spark.id));
    QCOMPARE(opened.count(), 1);
    // Which document is open is not part of the store, so switching asks for no save.
    QVERIFY(!state->hasPendingSave());
}

void AppStateTest::documentLimit_data()
{
    QTest::addColumn<QList<TovraDocument>>("existing");
    QTest::addColumn<bool>("created");

    // One below the limit of five counted work documents; the rows add to this list.
    QList<TovraDocument> four;
    for (int i = 0; i < 4; ++i)
        four.append(document(Space::work, 100 + i));

    QList<TovraDocument> fourAndSparks = four;
    for (int i = 0; i < 6; ++i)
        fourAndSparks.append(document(Space::ideas, 200 + i));
    // Ten documents in all, but sparks are not counted, so a fifth work document is still allowed.
    QTest::newRow("four work and six sparks") << fourAndSparks << true;

    QList<TovraDocument> fourAndJournals = four;
    for (int i = 0; i < 5; ++i)
        fourAndJournals.append(document(Space::journal, 300 + i));
    QTest::newRow("other spaces do not count") << fourAndJournals << true;

    QList<TovraDocument> five = four;
    five.append(document(Space::work, 104));
    QTest::newRow("five work") << five << false;

    // Pinned documents count like any other; archived ones make room, since the
    // limit alert asks the user to archive one.
    QList<TovraDocument> fivePinned = four;
    fivePinned[1].isPinned = true;
    fivePinned.append(document(Space::work, 104));
    fivePinned.last().isPinned = true;
    QTest::newRow("five work, some pinned") << fivePinned << false;

    QList<TovraDocument> fiveOneArchived = four;
    fiveOneArchived.append(document(Space::work, 104));
    fiveOneArchived.last().isArchived = true;
    QTest::newRow("four work and one archived") << fiveOneArchived << true;

    // Seven work documents, two of them archived, leave five counted: the limit is reached.
    QList<TovraDocument> sevenTwoArchived = fiveOneArchived;
    sevenTwoArchived.append(document(Space::work, 105));
    sevenTwoArchived.last().isArchived = false; // present and false counts
    sevenTwoArchived.append(document(Space::work, 106));
    sevenTwoArchived.last().isArchived = true;
    QTest::newRow("five counted and two archived") << sevenTwoArchived << false;

    QList<TovraDocument> six = five;
    six.append(document(Space::work, 105));
    // A store already over the limit is opened whole, but nothing can be added. A test for exactly
    // five would let a seventh through.
    QTest::newRow("six work from an older store") << six << false;
}

void AppStateTest::documentLimit()
{
    QFETCH(QList<TovraDocument>, existing);
    QFETCH(bool, created);

    Store store;
    store.write(existing);
    const QByteArray before = store.bytes();
    const auto state = store.open();
    const std::optional<QUuid> openBefore = state->openDocumentID();
    QSignalSpy refused(state.get(), &AppState::documentLimitReached);
    QSignalSpy listChanged(state.get(), &AppState::documentsChanged);

    state->createDocument(Space::work);

    QCOMPARE(state->documents().size(), existing.size() + (created ? 1 : 0));
    // Each request ends in one of two ways: a new document and a list change, or one refusal
    // signal.
    QCOMPARE(refused.count(), created ? 0 : 1);
    QCOMPARE(listChanged.count(), created ? 1 : 0);
    QCOMPARE(state->hasPendingSave(), created);
    if (created) {
        QCOMPARE(state->openDocumentID(), std::optional(state->documents().last().id));
    } else {
        // A refusal must not close or switch the open document.
        QCOMPARE(state->openDocumentID(), openBefore);
        // Every refusal is told: the alert shows again after it was dismissed.
        state->createDocument(Space::work);
        QCOMPARE(refused.count(), 2);
        QCOMPARE(store.bytes(), before);
    }
}

void AppStateTest::limitFreedByDeletion()
{
    Store store;
    QList<TovraDocument> five;
    for (int i = 0; i < 5; ++i)
        five.append(document(Space::work, 100 + i));
    store.write(five);
    const auto state = store.open();

    QSignalSpy refused(state.get(), &AppState::documentLimitReached);
    state->createDocument(Space::work);
    QCOMPARE(refused.count(), 1);

    // Five minus one leaves four, so the next request fits and brings the list back to five.
    state->permanentlyDeleteDocument(five[2]);
    state->createDocument(Space::work);
    // Still the one refusal from before the deletion.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(state->documents().size(), 5);
    QCOMPARE(state->openDocumentID(), std::optional(state->documents().last().id));
}

void AppStateTest::pinAndArchive_data()
{
    QTest::addColumn<bool>("archive"); // else pin
    QTest::addColumn<std::optional<bool>>("stored");
    QTest::addColumn<bool>("value");
    QTest::addColumn<int>("othersCounted"); // work documents besides the target, none archived
    QTest::addColumn<bool>("done");
    QTest::addColumn<std::optional<bool>>("expected");

    const auto none = std::optional<bool>();
    QTest::newRow("pin") << false << none << true << 1 << true << std::optional(true);
    // Switching off clears the field instead of storing false, so the document looks as if it had
    // never been pinned.
    QTest::newRow("unpin leaves the field out") << false << std::optional(true) << false << 1 << true << none;
    // The target and four others make five. Pinning adds no document, so the limit does not apply.
    QTest::newRow("pin at the limit") << false << none << true << 4 << true << std::optional(true);
    QTest::newRow("archive") << true << none << true << 4 << true << std::optional(true);
    // The target comes back as the fourth counted document, within the limit.
    QTest::newRow("unarchive below the limit") << true << std::optional(true) << false << 3 << true << none;
    // Five would be counted with it again: refused like a sixth new document.
    QTest::newRow("unarchive at the limit")
        << true << std::optional(true) << false << 5 << false << std::optional(true);
    // A stored false that is set to false stays false: the call reports success but neither
    // rewrites the field nor announces anything.
    QTest::newRow("unchanged") << true << std::optional(false) << false << 1 << true << std::optional(false);
}

void AppStateTest::pinAndArchive()
{
    QFETCH(bool, archive);
    QFETCH(std::optional<bool>, stored);
    QFETCH(bool, value);
    QFETCH(int, othersCounted);
    QFETCH(bool, done);
    QFETCH(std::optional<bool>, expected);

    Store store;
    TovraDocument target = document(Space::work, 50, QStringLiteral("Target"));
    target.updatedAt = 60;
    (archive ? target.isArchived : target.isPinned) = stored;
    QList<TovraDocument> documents {target};
    for (int i = 0; i < othersCounted; ++i)
        documents.append(document(Space::work, 100 + i));
    store.write(documents);
    const auto state = store.open();
    store.now = 7777;
    QSignalSpy changed(state.get(), &AppState::documentChanged);
    QSignalSpy refused(state.get(), &AppState::documentLimitReached);

    // The result tells whether the document is now as asked, not whether something changed: the
    // unchanged row returns true and the refused one false.
    QCOMPARE(
        archive ? state->setDocumentArchived(target.id, value) : state->setDocumentPinned(target.id, value),
        done);

    const TovraDocument& after = *state->documentById(target.id);
    QCOMPARE(archive ? after.isArchived : after.isPinned, expected);
    // Comparing optionals keeps an absent value apart from false. The refused and the unchanged
    // rows both end as they began, so they expect no signal and no save.
    const bool changes = expected != stored;
    QCOMPARE(changed.count(), changes ? 1 : 0);
    QCOMPARE(refused.count(), done ? 0 : 1);
    QCOMPARE(state->hasPendingSave(), changes);
    // Where a document is listed is no edit of it.
    QCOMPARE(after.updatedAt, std::optional<Timestamp>(60));
    QCOMPARE(after.blocks.size(), target.blocks.size());
    // An unknown id is turned down with false.
    QVERIFY(!state->setDocumentPinned(QUuid::createUuid(), true));
}

void AppStateTest::restoreDeleted()
{
    Store store;
    const TovraDocument a = document(Space::work, 100, QStringLiteral("A"));
    const TovraDocument b = document(Space::work, 200, QStringLiteral("B"));
    const TovraDocument c = document(Space::work, 300, QStringLiteral("C"));
    store.write({a, b, c});
    const auto state = store.open();
    QSignalSpy inserted(state.get(), &AppState::documentInserted);
    // The open document is a, the first in the file, so removing b does not change what is open.
    state->permanentlyDeleteDocument(b);

    // The caller hands back the document and its former index; b returns between a and c.
    QVERIFY(state->restoreDocument(b, 1));
    QCOMPARE(ids(state->documents()), (QList<QUuid> {a.id, b.id, c.id}));
    QCOMPARE(inserted.count(), 1);
    // An id that is there already is never doubled.
    QVERIFY(!state->restoreDocument(b, 0));
    QCOMPARE(state->documents().size(), 3);
    // A place past the end (the list shrank meanwhile) is the end.
    state->permanentlyDeleteDocument(a);
    // Deleting a, which was open, opened c, created at 300 against 200 for b. Deleting c now opens
    // b, which is why b is the open one at the end.
    state->permanentlyDeleteDocument(c);
    QVERIFY(state->restoreDocument(c, 7));
    QCOMPARE(ids(state->documents()), (QList<QUuid> {b.id, c.id}));
    QVERIFY(state->hasPendingSave());
    // Restoring does not change what is open.
    QCOMPARE(state->openDocumentID(), std::optional(b.id));
}

void AppStateTest::updateDocument_data()
{
    // Whatever the caller puts here is replaced by the clock's time, be it absent, older than the
    // clock or far ahead of it.
    QTest::addColumn<std::optional<Timestamp>>("callersUpdatedAt");
    QTest::addColumn<bool>("inPlace"); // editDocument instead of a copy handed back
    // Three times on two roads make six rows, and both roads must give the same result.
    for (const bool inPlace : {false, true}) {
        const char* road = inPlace ? "in place" : "copy";
        QTest::addRow("%s, absent", road) << std::optional<Timestamp>() << inPlace;
        QTest::addRow("%s, stale", road) << std::optional<Timestamp>(10.0) << inPlace;
        QTest::addRow("%s, in the future", road) << std::optional<Timestamp>(9e9) << inPlace;
    }
}

void AppStateTest::updateDocument()
{
    QFETCH(std::optional<Timestamp>, callersUpdatedAt);
    QFETCH(bool, inPlace);

    Store store;
    const TovraDocument open = document(Space::work, 100, QStringLiteral("Plan"));
    const TovraDocument other = document(Space::work, 200, QStringLiteral("Other"));
    store.write({open, other});
    const auto state = store.open();
    store.now = 7777.25;

    QSignalSpy changed(state.get(), &AppState::documentChanged);
    QSignalSpy listChanged(state.get(), &AppState::documentsChanged);
    QSignalSpy inserted(state.get(), &AppState::documentInserted);

    // One edit shared by both roads, touching several fields so that the test can show they are
    // announced as a single change.
    const auto edit = [&](TovraDocument& document) {
        document.updatedAt = callersUpdatedAt;
        document.blocks[1].content = QStringLiteral("new body");
        document.blocks.append(Block::make(BlockType::Quote));
        document.isPinned = true;
    };
    if (inPlace) {
        QVERIFY(state->editDocument(other.id, [&](TovraDocument& document) {
            edit(document);
            // The new id is thrown away: the stored document keeps its own, or everything that
            // refers to it would lose it.
            document.id = QUuid::createUuid(); // not an editable field
        }));
    } else {
        TovraDocument copy = other;
        edit(copy);
        state->updateDocument(copy);
    }

    QCOMPARE(state->documents().size(), 2);
    const TovraDocument& stored = state->documents()[1];
    QCOMPARE(stored.id, other.id);
    // The clock's time, not the value the edit wrote.
    QCOMPARE(stored.updatedAt, std::optional<Timestamp>(7777.25));
    // The two blocks every new document has, and the appended quote.
    QCOMPARE(stored.blocks.size(), 3);
    QCOMPARE(stored.blocks[1].content, QStringLiteral("new body"));
    QCOMPARE(stored.blocks[2].type, BlockType::Quote);
    QCOMPARE(stored.isPinned, std::optional(true));
    QCOMPARE(stored.createdAt, 200.0);
    // The neighbour is untouched.
    QVERIFY(!state->documents()[0].updatedAt);
    QCOMPARE(state->documents()[0].blocks[0].content, QStringLiteral("Plan"));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<QUuid>(), other.id);
    QCOMPARE(listChanged.count(), 1);
    // An update never counts as an insertion, even when a whole copy is handed back.
    QCOMPARE(inserted.count(), 0);
    QVERIFY(state->hasPendingSave());
}

void AppStateTest::updateOfUnknownDocument()
{
    Store store;
    const TovraDocument kept = document(Space::work, 100);
    const TovraDocument gone = document(Space::work, 200);
    store.write({kept, gone});
    const auto state = store.open();
    state->permanentlyDeleteDocument(gone);
    // Writes the deletion out, so that a save pending at the end could only come from the calls
    // below.
    state->flushPendingSave();
    const QByteArray afterDelete = store.bytes();

    QSignalSpy changed(state.get(), &AppState::documentChanged);
    QSignalSpy listChanged(state.get(), &AppState::documentsChanged);
    // The kind of copy a view may still hold after its document was deleted; handing it back must
    // not bring the document to life again.
    TovraDocument stale = gone;
    stale.blocks[0].content = QStringLiteral("typed into a deleted document");
    state->updateDocument(stale);
    // An id the list has never held: updating does not create.
    state->updateDocument(TovraDocument::make(Space::work, 5));
    bool edited = false;
    // The edit function is not even called when there is no document to give it.
    QVERIFY(!state->editDocument(gone.id, [&](TovraDocument&) { edited = true; }));
    QVERIFY(!edited);

    QCOMPARE(ids(state->documents()), QList<QUuid>({kept.id}));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(listChanged.count(), 0);
    QVERIFY(!state->hasPendingSave());
    QCOMPARE(store.bytes(), afterDelete);
}

namespace {
// Text blocks with the given contents, in order.
QList<Block> bodies(const QStringList& texts)
{
    QList<Block> blocks;
    for (const QString& text : texts) {
        Block block = Block::make(BlockType::TextSmall);
        block.content = text;
        blocks.append(block);
    }
    return blocks;
}
}

void AppStateTest::replaceBlocks_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("replacement");
    // The document holds a heading, an empty body and "one" to "four" at indexes 0 to 5, so index
    // 2 is "one". Six blocks become seven.
    QTest::newRow("one block becomes two") << 2 << 1 << QStringList {"Bef", "ore"};
    // Removes the empty body and "one"; an empty replacement makes this a plain deletion.
    QTest::newRow("a run goes") << 1 << 2 << QStringList {};
    QTest::newRow("a run of two gives way to three") << 2 << 2 << QStringList {"x", "y", "z"};
    // Index 6 is one past the last block. With a count of 0 that is a valid place, and the blocks
    // are appended.
    QTest::newRow("blocks come at the end") << 6 << 0 << QStringList {"last"};
    // The first block is also the title, so this replacement renames the document.
    QTest::newRow("the first block changes") << 0 << 1 << QStringList {"Heading"};
}

void AppStateTest::replaceBlocks()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QStringList, replacement);

    // The same change made by replacing a run and by handing back an edited copy:
    // the stores they write are the same bytes.
    TovraDocument open = document(Space::work, 100, QStringLiteral("Plan"));
    open.blocks.append(bodies({"one", "two", "three", "four"}));
    const TovraDocument other = document(Space::work, 200, QStringLiteral("Other"));
    // The same blocks go to both states, ids included; otherwise the two files could not match
    // byte for byte.
    const QList<Block> blocks = bodies(replacement);
    Store byRun;
    Store byCopy;
    byRun.write({open, other});
    byCopy.write({open, other});
    const auto state = byRun.open();
    const auto reference = byCopy.open();
    // Both states stamp updatedAt from their clocks, so the clocks have to agree.
    byRun.now = byCopy.now = 7777.25;

    TovraDocument copy = open;
    // The reference result: take the old run out, then put the new blocks in one by one from the
    // same index.
    copy.blocks.remove(first, count);
    for (qsizetype k = 0; k < blocks.size(); ++k)
        copy.blocks.insert(first + k, blocks[k]);
    reference->updateDocument(copy);

    // Observers hear which run it was, as it was, while the change is announced.
    std::optional<BlockRun> heard;
    // changedRun answers only while the signal is being delivered, so the run is copied here for
    // the checks that follow.
    connect(state.get(), &AppState::documentChanged, this, [&](const QUuid& id) {
        if (const BlockRun* run = state->changedRun(id))
            heard = *run;
    });
    QVERIFY(state->replaceBlocks(open.id, first, count, blocks));
    QVERIFY(heard);
    // The run gives the new extent with the old blocks. When "one" becomes two blocks, first is 2,
    // count is 2 and blocks holds the single old "one", which is enough to follow the change
    // without comparing documents.
    QCOMPARE(heard->first, first);
    QCOMPARE(heard->count, blocks.size());
    QCOMPARE(heard->blocks.size(), count);
    for (int k = 0; k < count; ++k)
        QCOMPARE(heard->blocks[k].id, open.blocks[first + k].id);
    // The hint is gone once the announcement is over; an observer that asks later has to read the
    // whole document.
    QVERIFY(!state->changedRun(open.id));
    QVERIFY(state->hasPendingSave());

    state->flushPendingSave();
    reference->flushPendingSave();
    QCOMPARE(byRun.bytes(), byCopy.bytes());
}

void AppStateTest::replaceBlocksRefusesAMissingRun()
{
    Store store;
    const TovraDocument open = document(Space::work, 100, QStringLiteral("Plan"));
    store.write({open});
    const auto state = store.open();
    const QByteArray before = store.bytes();
    QSignalSpy changed(state.get(), &AppState::documentChanged);
    const QList<Block> one = bodies({"x"});
    // Two blocks, the heading and the body, so valid indexes are 0 and 1.
    const int size = int(open.blocks.size());
    QVERIFY(!state->replaceBlocks(QUuid::createUuid(), 0, 1, one));
    QVERIFY(!state->replaceBlocks(open.id, -1, 1, one));
    QVERIFY(!state->replaceBlocks(open.id, 0, -1, one));
    // Index 2 is allowed for an insertion with a count of 0, but there is no block there to
    // replace.
    QVERIFY(!state->replaceBlocks(open.id, size, 1, one));
    // Starts at a real block but runs past the end: 1 plus 2 is 3, with only two blocks there.
    QVERIFY(!state->replaceBlocks(open.id, 1, size, one));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!state->hasPendingSave());
    // A refused run changes nothing at all; the part that does exist is not replaced.
    QCOMPARE(state->documents().first().blocks.size(), size);
    QCOMPARE(store.bytes(), before);
}

void AppStateTest::nestedChangeCarriesNoHint()
{
    // An observer that changes the document while hearing of a change: the observers
    // after it hear both changes with no hint, since they have not yet followed the first.
    Store store;
    TovraDocument open = document(Space::work, 100, QStringLiteral("Plan"));
    open.blocks.append(bodies({"one", "two"}));
    store.write({open});
    const auto state = store.open();
    bool changedAgain = false;
    // Connected first, so it is called first: its nested change is announced to the second
    // observer before that one has heard of the outer change.
    connect(state.get(), &AppState::documentChanged, this, [&](const QUuid& id) {
        // exchange sets the flag and returns its old value, so the nested change happens once.
        // Without it each replacement would set off another without end.
        if (!std::exchange(changedAgain, true))
            QVERIFY(state->replaceBlocks(id, 1, 1, bodies({"a", "b"})));
    });
    QList<bool> hinted;
    connect(state.get(), &AppState::documentChanged, this,
        [&](const QUuid& id) { hinted.append(state->changedRun(id) || state->contentOnlyChange(id)); });
    // Index 2 is "one". One edit leads to two announcements for the second observer, the nested
    // one and then its own.
    QVERIFY(state->editBlockContent(open.id, 2, BlockText(QStringLiteral("one!"))));
    // An index or a run would describe a document this observer has not seen yet, so both hints
    // are withheld and it has to read everything.
    QCOMPARE(hinted, QList<bool>({false, false}));

    // Without an observer that changes it, each change names its block or its run.
    changedAgain = true;
    hinted.clear();
    QVERIFY(state->editBlockContent(open.id, 1, BlockText(QStringLiteral("A"))));
    QVERIFY(state->replaceBlocks(open.id, 1, 2, bodies({"c"})));
    QCOMPARE(hinted, QList<bool>({true, true}));
}

void AppStateTest::deletion_data()
{
    QTest::addColumn<QList<TovraDocument>>("documents"); // the first work document is open
    QTest::addColumn<int>("deleted"); // index of the document to delete, or -1 for an unknown id
    // Both indexes refer to the list as it was before the deletion.
    QTest::addColumn<int>("expectedOpen"); // index of the document open afterwards, or -1

    // An old work document that opens at start, the next one in the list (updated most
    // recently), the newest by creation time, and a spark newer than all of them.
    QList<TovraDocument> documents {document(Space::work, 100), document(Space::work, 200),
        document(Space::work, 300), document(Space::ideas, 999)};
    // These times would put index 1 ahead if the choice went by the latest update.
    documents[0].updatedAt = 900;
    documents[1].updatedAt = 1000;

    // Index 2 wins with a creation time of 300. By list order or by updatedAt it would be index 1,
    // and by creation time across all spaces the spark at index 3.
    QTest::newRow("open document: newest of the space by createdAt") << documents << 0 << 2;
    QTest::newRow("document that is not open") << documents << 2 << 0;
    QTest::newRow("spark") << documents << 3 << 0;
    QTest::newRow("unknown id") << documents << -1 << 0;
    // The spark that remains is not opened in its place.
    QTest::newRow("last work document: nothing open")
        << QList<TovraDocument> {document(Space::ideas, 999), document(Space::work, 100)} << 1 << -1;
}

void AppStateTest::deletion()
{
    QFETCH(QList<TovraDocument>, documents);
    QFETCH(int, deleted);
    QFETCH(int, expectedOpen);

    Store store;
    store.write(documents);
    const auto state = store.open();
    const std::optional<QUuid> openBefore = state->openDocumentID();
    QSignalSpy removed(state.get(), &AppState::documentRemoved);
    QSignalSpy opened(state.get(), &AppState::openDocumentIDChanged);

    // A freshly made document stands for an id the list does not hold.
    const TovraDocument target = deleted >= 0 ? documents[deleted] : TovraDocument::make(Space::work, 1);
    state->permanentlyDeleteDocument(target);

    QList<QUuid> remaining = ids(documents);
    if (deleted >= 0)
        remaining.removeAt(deleted);
    // The others keep their order.
    QCOMPARE(ids(state->documents()), remaining);
    QCOMPARE(removed.count(), deleted >= 0 ? 1 : 0);
    if (deleted >= 0)
        QCOMPARE(removed.first().first().value<QUuid>(), target.id);
    // Looked up in the original list, whose indexes the table uses, and not in the shortened one.
    const std::optional<QUuid> expected
        = expectedOpen >= 0 ? std::optional(documents[expectedOpen].id) : std::optional<QUuid>();
    QCOMPARE(state->openDocumentID(), expected);
    QCOMPARE(state->hasOpenDocument(), expected.has_value());
    // The signal comes only if another document, or none, is open afterwards.
    QCOMPARE(opened.count(), expected == openBefore ? 0 : 1);
    // Asked for in every case, even when nothing was removed.
    QVERIFY(state->hasPendingSave());
}

void AppStateTest::orderedViews()
{
    Store store;
    // Equal creation times keep their list order in both views.
    const TovraDocument a = document(Space::work, 100);
    const TovraDocument b = document(Space::work, 200);
    const TovraDocument c = document(Space::work, 100);
    const TovraDocument d = document(Space::work, 200);
    const TovraDocument s1 = document(Space::ideas, 50);
    const TovraDocument s2 = document(Space::ideas, 70);
    const TovraDocument s3 = document(Space::ideas, 50);
    const TovraDocument j = document(Space::journal, 500);
    // The spaces are mixed in the file, so each view has to filter as well as sort.
    store.write({a, s1, b, j, c, s2, d, s3});
    const auto state = store.open();

    // Newest first: b and d at 200, then a and c at 100, each pair in file order. A sort that is
    // not stable could swap them. The journal document is left out although it is the newest of
    // all.
    QCOMPARE(ids(state->currentDocuments()), QList<QUuid>({b.id, d.id, a.id, c.id}));
    // The spark at 70 comes first, then the two at 50 as they stand in the file.
    QCOMPARE(ids(state->sparks()), QList<QUuid>({s2.id, s1.id, s3.id}));
}

void AppStateTest::openDocumentTitle()
{
    Store store;
    const TovraDocument open = document(Space::work, 100, QStringLiteral("Plan"));
    const TovraDocument other = document(Space::work, 200, QStringLiteral("Other"));
    store.write({open, other});
    const auto state = store.open();
    // The title is the text of the first block.
    QCOMPARE(state->openDocumentTitle(), QStringLiteral("Plan"));
    QSignalSpy title(state.get(), &AppState::openDocumentTitleChanged);

    TovraDocument copy = *state->openDocument();
    copy.blocks[1].content = QStringLiteral("body text");
    state->updateDocument(copy);
    // Editing the body changes the document but not its title, so views of the title hear nothing.
    QCOMPARE(title.count(), 0);

    TovraDocument renamedOther = other;
    renamedOther.blocks[0].content = QStringLiteral("Elsewhere");
    state->updateDocument(renamedOther);
    // The heading of a document that is not open does not count either.
    QCOMPARE(title.count(), 0);

    copy.blocks[0].content = QStringLiteral("Plans");
    state->updateDocument(copy);
    QCOMPARE(title.count(), 1);
    QCOMPARE(state->openDocumentTitle(), QStringLiteral("Plans"));

    state->createDocument(Space::work);
    // Opening another document changes the title too; the new one has an empty heading, which is
    // shown as "Untitled".
    QCOMPARE(title.count(), 2);
    QCOMPARE(state->openDocumentTitle(), QStringLiteral("Untitled"));
}

void AppStateTest::liveBlockMove()
{
    Store store;
    TovraDocument open = document(Space::work, 100, QStringLiteral("First"));
    Block second = Block::make(BlockType::TextLarge);
    second.content = QStringLiteral("Second");
    open.blocks.append(second);
    store.write({open});
    const QByteArray before = store.bytes();
    const auto state = store.open();
    QSignalSpy changed(state.get(), &AppState::documentChanged);
    QSignalSpy title(state.get(), &AppState::openDocumentTitleChanged);

    // Heading "First", body, heading "Second": the second heading moves to the top.
    state->moveBlockLive(open.id, 2, 0);

    const TovraDocument& moved = *state->openDocument();
    QCOMPARE(moved.blocks[0].id, second.id);
    QCOMPARE(moved.blocks[1].id, open.blocks[0].id);
    QCOMPARE(moved.blocks[2].id, open.blocks[1].id);
    // A live move leaves no trace as an edit: no update time here, and no save request or written
    // byte below.
    QVERIFY(!moved.updatedAt);
    QCOMPARE(changed.count(), 1);
    // The title follows the block that is now first, even though nothing is saved.
    QCOMPARE(title.count(), 1);
    QCOMPARE(state->openDocumentTitle(), QStringLiteral("Second"));
    QVERIFY(!state->hasPendingSave());
    QCOMPARE(store.bytes(), before);

    // Moving down counts the destination before the block is taken out.
    state->moveBlockLive(open.id, 0, 3);
    QCOMPARE(state->openDocument()->blocks[2].id, second.id);
    // Out of range and no-op moves change nothing.
    state->moveBlockLive(open.id, 0, 1);
    state->moveBlockLive(open.id, 5, 0);
    state->moveBlockLive(QUuid::createUuid(), 0, 2);
    // Only the two real moves were announced.
    QCOMPARE(changed.count(), 2);
}

// Called through the table in main.cpp; qExec returns the number of failed tests, so 0 means all
// passed.
int runAppStateTests(int argc, char** argv)
{
    AppStateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appstate.moc"
