// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Following the store as other programs change it: another program's version is
// noticed at once, read and merged on the writer's thread, adopted and saved; the
// app's own saves never count as another's; a half-written file waits for its next
// change; a burst of changes is looked at once; a version that comes in during a
// save is merged too; a sync engine's conflict copy is merged and moved aside; a
// merge made against a list the user has changed since is made again.
//
// The merge here is a stand-in that adds their documents missing from ours, so the
// tests see what was handed over and what came back; what a real merge makes of
// the three lists is the merge's own tests' business.

#include "StateTestSupport.h"
#include "StoreSync.h"
#include "StoreWatcher.h"
#include "StoreWriter.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <mutex>
#include <semaphore>

using namespace StateTestSupport;

namespace {

// The merge the writer calls, recording what it was given.
class RecordingMerge {
public:
    struct Call {
        QList<QUuid> base;
        QList<QUuid> ours;
        QList<QUuid> theirs;
        QStringList ourHeadings;
    };

    explicit RecordingMerge(StoreWriter& writer)
    {
        writer.setMerge([this](const QList<TovraDocument>& base, const QList<TovraDocument>& ours,
                            const QList<TovraDocument>& theirs) { return merge(base, ours, theirs); });
    }

    // Their documents that ours lacks are added; with `conflicts` set, each one added
    // is reported as a conflict.
    StoreMerge::Result merge(const QList<TovraDocument>& base, const QList<TovraDocument>& ours,
        const QList<TovraDocument>& theirs)
    {
        std::function<void()> during;
        {
            std::lock_guard lock(m_mutex);
            Call call {ids(base), ids(ours), ids(theirs), {}};
            for (const TovraDocument& document : ours)
                call.ourHeadings.append(document.blocks.value(0).content.toString());
            m_calls.append(call);
            during = std::exchange(m_during, nullptr);
        }
        if (during)
            during();
        StoreMerge::Result result {ours, {}, false};
        for (const TovraDocument& document : theirs) {
            if (std::none_of(ours.cbegin(), ours.cend(),
                    [&](const TovraDocument& d) { return d.id == document.id; })) {
                result.documents.append(document);
                result.tookTheirs = true;
                if (m_conflicts)
                    result.conflicts.append({document.id, document.blocks[0].id, document.blocks[0].id});
            }
        }
        return result;
    }

    [[nodiscard]] QList<Call> calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    [[nodiscard]] int count() { return int(calls().size()); }
    // Runs once, on the writer's thread, inside the next merge.
    void duringNext(std::function<void()> hook)
    {
        std::lock_guard lock(m_mutex);
        m_during = std::move(hook);
    }
    void reportConflicts() { m_conflicts = true; }

private:
    std::mutex m_mutex;
    QList<Call> m_calls;
    std::function<void()> m_during;
    std::atomic<bool> m_conflicts = false;
};

// Another program replaces the store by a rename, as sync engines do.
void replace(const Store& store, const QByteArray& bytes)
{
    const QString elsewhere = store.folder() + QStringLiteral("/.incoming");
    QVERIFY(writeBytes(elsewhere, bytes));
    QVERIFY(
        ::rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(store.path()).constData()) == 0);
}

QStringList namesLike(const Store& store, const QString& pattern)
{
    return store.entries().filter(QRegularExpression(pattern));
}

// The ids of the documents the store file holds (none while it does not read).
QList<QUuid> onDisk(const Store& store)
{
    const std::optional<QList<TovraDocument>> documents = store.documents();
    return documents ? ids(*documents) : QList<QUuid>();
}

bool holds(const std::optional<QList<TovraDocument>>& documents, const QUuid& id)
{
    return documents && ids(*documents).contains(id);
}

// The messages of the state's log, for the tests that wait for one.
QStringList logged;
QtMessageHandler previousHandler = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    logged.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}
int countLogged(const QString& part)
{
    return int(logged.filter(part).size());
}

// The noticing of a change is meant to take well under a second.
constexpr int noticeMs = 1000;

} // namespace

class StoreSyncTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        logged.clear();
        previousHandler = qInstallMessageHandler(recordMessage);
    }
    void cleanup() { qInstallMessageHandler(previousHandler); }

    void otherProgramsChangeIsMergedAtOnce_data();
    void otherProgramsChangeIsMergedAtOnce();
    void ownSavesAreNeverMerged();
    void halfWrittenFileWaitsForItsNextChange();
    void burstIsLookedAtOnce();
    void changeDuringOwnSaveIsMerged();
    void conflictsKeepTheirsAside_data();
    void conflictsKeepTheirsAside();
    void stateChangedBeforeHandOver();
    void conflictCopies_data();
    void conflictCopies();
    void unreadableConflictCopyIsLeftAlone();
    void quitWithAMergeWaiting();
    void bothMachinesEditedBeforeTheySynced();
};

void StoreSyncTest::otherProgramsChangeIsMergedAtOnce_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("storeAtStart");
    QTest::newRow("replaced by a rename") << "replace" << true;
    QTest::newRow("rewritten in place") << "rewrite" << true;
    QTest::newRow("created where there was none") << "replace" << false;
}

void StoreSyncTest::otherProgramsChangeIsMergedAtOnce()
{
    QFETCH(QString, change);
    QFETCH(bool, storeAtStart);

    Store store;
    const TovraDocument mine = document(Space::work, 100, QStringLiteral("mine"));
    if (storeAtStart)
        store.write({mine});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    QSignalSpy merged(state.get(), &AppState::mergedFromElsewhere);
    if (!storeAtStart) {
        state->createDocument(Space::work);
        state->flushPendingSave();
    }
    const QList<QUuid> ours = ids(state->documents());

    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    const QByteArray bytes = encodeDocuments({theirs});
    if (change == QLatin1String("replace"))
        replace(store, bytes);
    else
        QVERIFY(writeBytes(store.path(), bytes));

    // Noticed without any save of the app's own: read, merged with ours, adopted.
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    QCOMPARE(merge.count(), 1);
    QCOMPARE(merge.calls()[0].ours, ours);
    QCOMPARE(merge.calls()[0].theirs, QList<QUuid>({theirs.id}));
    // Theirs holds nothing of the list loaded or of the one saved since: of equally
    // alike versions the older is the base, so our document, which theirs never
    // had, is not taken for one they deleted.
    QCOMPARE(merge.calls()[0].base, storeAtStart ? QList<QUuid>({mine.id}) : QList<QUuid>());
    QCOMPARE(merged.count(), 1);

    // Saved at once, over their file: a clean merge keeps nothing aside.
    QTRY_COMPARE(onDisk(store), ids(state->documents()));
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
}

void StoreSyncTest::ownSavesAreNeverMerged()
{
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    QSignalSpy saved(state.get(), &AppState::saved);

    // Saves in a row, while the folder's changes of the ones before are being looked at.
    for (int i = 0; i < 20; ++i) {
        QVERIFY(state->captureSpark(QStringLiteral("spark %1").arg(i)));
        if (i % 4 == 0)
            QTRY_VERIFY(!state->isSaving());
    }
    QTRY_VERIFY(!state->isSaving());
    QCOMPARE(store.documents()->size(), 21);
    QVERIFY(saved.count() >= 5);
    // Each save's changes are looked at (after the debounce) before the next program's.
    QSignalSpy looked(&state->storeSync(), &StoreSync::adopted);
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    replace(store, encodeDocuments(*store.documents() + QList<TovraDocument>({theirs})));
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);

    // The only merge was of the other program's version.
    QCOMPARE(merge.count(), 1);
    QCOMPARE(merge.calls()[0].theirs.size(), 22);
    QCOMPARE(looked.count(), 1);
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
}

void StoreSyncTest::halfWrittenFileWaitsForItsNextChange()
{
    // A sync engine that writes the store in place: the file is read while half of
    // it is there, and the strict reader refuses it.
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    const QByteArray bytes = encodeDocuments(*store.documents() + QList<TovraDocument>({theirs}));

    QVERIFY(writeBytes(store.path(), bytes.left(bytes.size() / 2)));
    QTRY_COMPARE_WITH_TIMEOUT(countLogged(QStringLiteral("does not read as a store")), 1, noticeMs);
    QVERIFY(state->storeWriter().isIdle() || !state->storeWriter().isBusy());
    QCOMPARE(merge.count(), 0);
    QCOMPARE(store.bytes(), bytes.left(bytes.size() / 2)); // neither replaced nor set aside
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));

    // Completed: that change is the one merged.
    QFile file(store.path());
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes.mid(bytes.size() / 2)), bytes.size() - bytes.size() / 2);
    file.close();
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    QCOMPARE(merge.count(), 1);
    QTRY_COMPARE(onDisk(store), ids(state->documents()));
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
    QCOMPARE(countLogged(QStringLiteral("does not read as a store")), 1);
}

void StoreSyncTest::burstIsLookedAtOnce()
{
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    const QList<TovraDocument> start = *store.documents();
    const TovraDocument first = document(Space::journal, 5, QStringLiteral("first"));
    const TovraDocument second = document(Space::journal, 6, QStringLiteral("second"));

    // Two versions within the debounce: only the latest is read.
    replace(store, encodeDocuments(start + QList<TovraDocument>({first})));
    replace(store, encodeDocuments(start + QList<TovraDocument>({first, second})));
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(second.id), noticeMs);
    QVERIFY(state->documentById(first.id));
    QCOMPARE(merge.count(), 1);
    QCOMPARE(merge.calls()[0].theirs.size(), 3);

    // The next change, after the burst, is looked at by itself.
    const TovraDocument third = document(Space::journal, 7, QStringLiteral("third"));
    QTRY_VERIFY(state->storeWriter().isIdle());
    replace(store, encodeDocuments(*store.documents() + QList<TovraDocument>({third})));
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(third.id), noticeMs);
    QCOMPARE(merge.count(), 2);
}

void StoreSyncTest::changeDuringOwnSaveIsMerged()
{
    // Their version lands after the writer looked at the store and before its save
    // puts the new file in place: the save keeps it aside, and it is merged.
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    QSignalSpy kept(state.get(), &AppState::externalCopyKept);
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    const QByteArray bytes = encodeDocuments(*store.documents() + QList<TovraDocument>({theirs}));
    std::atomic<int> saves = 0;
    state->storeWriter().setBeforeSave([&] {
        if (saves++ == 0)
            replace(store, bytes);
    });

    QVERIFY(state->captureSpark(QStringLiteral("typed meanwhile")));
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    QCOMPARE(kept.count(), 1);
    QCOMPARE(readBytes(kept[0][0].toString()), bytes);
    // Merged against the list before that save, with ours as it is now.
    QCOMPARE(merge.count(), 1);
    QCOMPARE(merge.calls()[0].base.size(), 1);
    QCOMPARE(merge.calls()[0].ours, ids(state->documents()).mid(0, 2));
    QCOMPARE(state->sparks().size(), 1);
    QTRY_COMPARE(onDisk(store), ids(state->documents()));
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(ids(*store.documents()), ids(state->documents()));
    QCOMPARE(saves.load(), 2);
}

void StoreSyncTest::conflictsKeepTheirsAside_data()
{
    QTest::addColumn<bool>("conflicts");
    QTest::addColumn<bool>("unknownKeys");
    QTest::newRow("conflicts") << true << false;
    // A newer version's keys: the records read do not keep them, nor the saved list.
    QTest::newRow("keys this version does not know") << false << true;
}

void StoreSyncTest::conflictsKeepTheirsAside()
{
    QFETCH(bool, conflicts);
    QFETCH(bool, unknownKeys);
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    if (conflicts)
        merge.reportConflicts();
    QSignalSpy merged(state.get(), &AppState::mergedFromElsewhere);
    QSignalSpy kept(state.get(), &AppState::externalCopyKept);
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    QByteArray bytes = encodeDocuments(*store.documents() + QList<TovraDocument>({theirs}));
    if (unknownKeys)
        bytes.replace(0, 2, "[{\"laterField\":{\"kept\":[1,2]},");

    replace(store, bytes);
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    QCOMPARE(merged.count(), 1);
    QCOMPARE(merged[0][0].value<QList<StoreMerge::Conflict>>().size(), conflicts ? 1 : 0);
    // The merged list is saved; their version is kept aside, byte for byte, and
    // merged only once.
    QTRY_COMPARE(kept.count(), 1);
    QCOMPARE(readBytes(kept[0][0].toString()), bytes);
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(ids(*store.documents()), ids(state->documents()));
    QCOMPARE(merge.count(), 1);
    QCOMPARE(namesLike(store, QStringLiteral("^data\\.json\\.external-")).size(), 1);
}

void StoreSyncTest::stateChangedBeforeHandOver()
{
    // The user types while the writer merges: the merge was made against a list the
    // state has left, so it is made again with the list of now.
    Store store;
    TovraDocument mine = document(Space::work, 100, QStringLiteral("mine"));
    store.write({mine});
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    std::atomic<bool> merging = false;
    std::counting_semaphore<4> edited {0};
    const auto release = qScopeGuard([&] { edited.release(); }); // a failed check ends the merge too
    merge.duringNext([&] {
        merging = true;
        edited.acquire();
    });
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    replace(store, encodeDocuments({mine, theirs}));

    QTRY_VERIFY_WITH_TIMEOUT(merging.load(), noticeMs);
    mine.blocks[0].content = QStringLiteral("typed during the merge");
    state->updateDocument(mine);
    edited.release();

    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    QCOMPARE(merge.count(), 2);
    QCOMPARE(merge.calls()[0].ourHeadings, QStringList({QStringLiteral("mine")}));
    QCOMPARE(merge.calls()[1].ourHeadings, QStringList({QStringLiteral("typed during the merge")}));
    QCOMPARE(
        state->documentById(mine.id)->blocks[0].content, BlockText(QStringLiteral("typed during the merge")));
    QTRY_VERIFY(state->storeWriter().isIdle());
    const std::optional<QList<TovraDocument>> onDisk = store.documents();
    QCOMPARE(ids(*onDisk), QList<QUuid>({mine.id, theirs.id}));
    QCOMPARE(onDisk->first().blocks[0].content, BlockText(QStringLiteral("typed during the merge")));
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
}

void StoreSyncTest::conflictCopies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atStart");
    QTest::newRow("syncthing, while running") << "data.sync-conflict-20270102-131415-ABCDEF7.json" << false;
    QTest::newRow("syncthing, left before the start")
        << "data.sync-conflict-20270102-131415-ABCDEF7.json" << true;
    QTest::newRow("nextcloud, while running") << "data (conflicted copy 2027-01-02 131415).json" << false;
}

void StoreSyncTest::conflictCopies()
{
    QFETCH(QString, name);
    QFETCH(bool, atStart);

    Store store;
    const TovraDocument mine = document(Space::work, 100, QStringLiteral("mine"));
    store.write({mine});
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from the copy"));
    const QString copy = store.folder() + QLatin1Char('/') + name;
    const QByteArray bytes = encodeDocuments({mine, theirs});
    if (atStart)
        QVERIFY(writeBytes(copy, bytes));
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    if (!atStart)
        QVERIFY(writeBytes(copy, bytes));

    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    if (!atStart) {
        QCOMPARE(merge.count(), 1);
        QCOMPARE(merge.calls()[0].base, QList<QUuid>({mine.id}));
        QCOMPARE(merge.calls()[0].theirs, QList<QUuid>({mine.id, theirs.id}));
    }
    // Merged into the store, and out of the way so that it is not merged again.
    QTRY_VERIFY(holds(store.documents(), theirs.id));
    QTRY_VERIFY(!QFile::exists(copy));
    const QStringList moved = namesLike(store, QStringLiteral("^data\\.json\\.merged-\\d{8}-\\d{6}$"));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(readBytes(store.folder() + QLatin1Char('/') + moved[0]), bytes);
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json"), moved[0]}));
}

void StoreSyncTest::unreadableConflictCopyIsLeftAlone()
{
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    const QString copy = store.folder() + QStringLiteral("/data.sync-conflict-20270102-131415-ABCDEF7.json");
    QVERIFY(writeBytes(copy, "[{\"id\": "));
    const auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    QTRY_COMPARE_WITH_TIMEOUT(countLogged(QStringLiteral("is left alone")), 1, noticeMs);
    QVERIFY(logged.filter(QStringLiteral("is left alone")).first().contains(copy));

    // Named once, however often the folder changes; a readable copy beside it is
    // still merged.
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from the copy"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(state->captureSpark(QStringLiteral("spark %1").arg(i)));
    QVERIFY(writeBytes(store.folder() + QStringLiteral("/data (conflicted copy 2027-01-02 131415).json"),
        encodeDocuments({theirs})));
    QTRY_VERIFY_WITH_TIMEOUT(state->documentById(theirs.id), noticeMs);
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(readBytes(copy), QByteArray("[{\"id\": "));
    QCOMPARE(countLogged(QStringLiteral("is left alone")), 1);
    QCOMPARE(merge.count(), 1);
}

void StoreSyncTest::quitWithAMergeWaiting()
{
    // The app quits while a merge waits for the GUI thread: the last save writes
    // ours, their version is kept aside rather than lost, and the merge is adopted
    // and saved before the state goes.
    Store store;
    store.write({document(Space::work, 100, QStringLiteral("mine"))});
    auto state = store.open();
    RecordingMerge merge(state->storeWriter());
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    const TovraDocument theirs = document(Space::journal, 5, QStringLiteral("from elsewhere"));
    const QByteArray bytes = encodeDocuments(*store.documents() + QList<TovraDocument>({theirs}));
    std::atomic<bool> merging = false;
    std::counting_semaphore<4> go {0};
    const auto release = qScopeGuard([&] { go.release(); });
    merge.duringNext([&] {
        merging = true;
        go.acquire();
    });
    replace(store, bytes);
    QTRY_VERIFY_WITH_TIMEOUT(merging.load(), noticeMs);
    // From here on the GUI thread takes nothing before it quits.
    QVERIFY(state->captureSpark(QStringLiteral("last words")));
    go.release();
    state->flushPendingSave();
    state.reset();

    const std::optional<QList<TovraDocument>> onDisk = store.documents();
    QVERIFY(holds(onDisk, theirs.id));
    QCOMPARE(onDisk->size(), 3);
    const QStringList external = namesLike(store, QStringLiteral("^data\\.json\\.external-"));
    QCOMPARE(external.size(), 1);
    QCOMPARE(readBytes(store.folder() + QLatin1Char('/') + external[0]), bytes);
}

void StoreSyncTest::bothMachinesEditedBeforeTheySynced()
{
    // Both machines start from the same list; this one edits the heading and saves,
    // the other the body. The sync engine then puts the other's version in place
    // and this one's beside it as a conflict copy. Their version descends from the
    // list both started from, not from this one's save: merged against that save,
    // their old heading would undo ours, and the copy then their body.
    Store store;
    TovraDocument start = document(Space::work, 100, QStringLiteral("heading as it was"));
    start.blocks[1].content = QStringLiteral("body as it was");
    store.write({start});
    const auto state = store.open();
    QTRY_VERIFY(state->storeWriter().isIdle()); // the look at start is done
    QVERIFY(state->editBlockContent(start.id, 0, QStringLiteral("heading written here")));
    state->flushPendingSave();
    QTRY_VERIFY(state->storeWriter().isIdle());
    const QByteArray ours = store.bytes();

    TovraDocument elsewhere = start;
    elsewhere.blocks[1].content = QStringLiteral("body written elsewhere");
    elsewhere.updatedAt = 200;
    const QString copy = store.folder() + QStringLiteral("/data.sync-conflict-20270103-041500-ABCDEF7.json");
    QVERIFY(writeBytes(copy, ours));
    replace(store, encodeDocuments({elsewhere}));

    const auto texts = [](const TovraDocument* document) {
        QStringList texts;
        if (document) {
            for (const Block& block : document->blocks)
                texts.append(block.content.toString());
        }
        return texts;
    };
    const QStringList both {QStringLiteral("heading written here"), QStringLiteral("body written elsewhere")};
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(copy), 4 * noticeMs);
    QTRY_VERIFY(state->storeWriter().isIdle());
    QCOMPARE(texts(state->documentById(start.id)), both);
    const std::optional<QList<TovraDocument>> onDisk = store.documents();
    QVERIFY(onDisk && onDisk->size() == 1);
    QCOMPARE(texts(&onDisk->first()), both);
    // Nothing had to be kept aside: both merges were clean.
    QCOMPARE(namesLike(store, QStringLiteral("external")), QStringList());
}

int runStoreSyncTests(int argc, char** argv)
{
    StoreSyncTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storesync.moc"
