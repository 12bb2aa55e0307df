// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The store's writer thread: saves in order, requests made while a save runs folded
// into one more save of the latest list, everything finished before quitting, edits
// made during a save kept out of it, and versions of the store written by another
// program kept aside.

#include "StateTestSupport.h"
#include "StoreWriter.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <semaphore>
#include <thread>

using namespace StateTestSupport;

namespace {

// Holds the writer's thread at the start of each save until the test lets it go,
// and notes what the store held at that moment (the previous save's result).
class Gate {
public:
    explicit Gate(StoreWriter& writer, const Store& store)
    {
        writer.setBeforeSave([this, &store] {
            m_arrived.release();
            m_open.acquire();
            const std::optional<QList<TovraDocument>> documents = store.documents();
            std::lock_guard lock(m_mutex);
            m_seen.append(documents ? int(documents->size()) : -1);
        });
    }
    // Waits until a save is held.
    bool waitForSave() { return m_arrived.try_acquire_for(std::chrono::seconds(10)); }
    void letOneThrough() { m_open.release(); }
    void openForGood() { m_open.release(1000); }
    // The number of documents on disk as each save began (-1: no store).
    QList<int> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::counting_semaphore<> m_arrived {0};
    std::counting_semaphore<> m_open {0};
    std::mutex m_mutex;
    QList<int> m_seen;
};

QList<TovraDocument> documents(int count)
{
    QList<TovraDocument> result;
    for (int i = 0; i < count; ++i)
        result.append(document(Space::ideas, 100 + i, QStringLiteral("spark %1").arg(i)));
    return result;
}

const QRegularExpression externalName(QStringLiteral("^data\\.json\\.external-\\d{8}-\\d{6}(-\\d+)?$"));

} // namespace

class StoreWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesInOrderAndFoldsWaitingRequests();
    void destructionFinishesEverySave();
    void flushAtQuitWaitsForTheRunningSave();
    void editDuringSaveStaysOutOfIt();
    void externalChange_data();
    void externalChange();
    void ownSavesInQuickSuccessionAreNotExternal();
};

void StoreWriterTest::savesInOrderAndFoldsWaitingRequests()
{
    Store store;
    QList<StoreWriter::Outcome> outcomes;
    StoreWriter writer(
        std::nullopt, false, [&](const StoreWriter::Outcome& outcome) { outcomes.append(outcome); });
    Gate gate(writer, store);

    writer.save(store.path(), documents(1));
    QVERIFY(gate.waitForSave());
    for (int count = 2; count <= 5; ++count)
        writer.save(store.path(), documents(count));
    QVERIFY(writer.isBusy());
    gate.openForGood();
    writer.finish();

    // The first list went to disk before the second save began; the requests made
    // meanwhile became one save, of the last list.
    QCOMPARE(gate.seen(), QList<int>({-1, 1}));
    QCOMPARE(outcomes.size(), 2);
    QCOMPARE(store.documents()->size(), 5);
    QVERIFY(!outcomes[0].error && !outcomes[1].error);
    QVERIFY(!writer.isBusy());
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
}

void StoreWriterTest::destructionFinishesEverySave()
{
    Store store;
    int outcomes = 0;
    auto writer = std::make_unique<StoreWriter>(
        std::nullopt, false, [&](const StoreWriter::Outcome&) { ++outcomes; });
    Gate gate(*writer, store);
    writer->save(store.path(), documents(1));
    QVERIFY(gate.waitForSave());
    writer->save(store.path(), documents(3));

    // The gate opens a moment after the writer is told to go away.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.openForGood();
    });
    writer.reset();
    opener.join();
    QCOMPARE(gate.seen(), QList<int>({-1, 1}));
    QCOMPARE(store.documents()->size(), 3);
    QCOMPARE(outcomes, 2);
}

void StoreWriterTest::flushAtQuitWaitsForTheRunningSave()
{
    Store store;
    store.write({document(Space::work, 100)});
    const auto state = store.open();
    QSignalSpy saved(state.get(), &AppState::saved);
    Gate gate(state->storeWriter(), store);

    QVERIFY(state->captureSpark(QStringLiteral("first")));
    QVERIFY(gate.waitForSave());
    QVERIFY(state->captureSpark(QStringLiteral("second")));
    TovraDocument work = state->documents().first();
    work.blocks[0].content = QStringLiteral("last words");
    state->updateDocument(work);
    QVERIFY(state->hasPendingSave());

    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.openForGood();
    });
    state->flushPendingSave();
    opener.join();

    // Everything is on disk when the call returns, and its outcome already told.
    QVERIFY(!state->isSaving());
    QVERIFY(!state->hasPendingSave());
    QCOMPARE(saved.count(), 2);
    const std::optional<QList<TovraDocument>> onDisk = store.documents();
    QCOMPARE(ids(*onDisk), ids(state->documents()));
    QCOMPARE(onDisk->first().blocks[0].content, QStringLiteral("last words"));
}

void StoreWriterTest::editDuringSaveStaysOutOfIt()
{
    // The editor types into the stored record in place, and the block list of a long
    // document is shared with the snapshot being written: the edit must land in the
    // state's own copy, never in the one the writer reads.
    Store store;
    TovraDocument work = document(Space::work, 100, QStringLiteral("before"));
    work.blocks[1].imageData = ImageData::fromBytes(QByteArray(1 << 20, 'p'));
    store.write({work});
    const auto state = store.open();
    Gate gate(state->storeWriter(), store);

    state->save();
    QVERIFY(gate.waitForSave());
    const QByteArray picture = state->documents().first().blocks[1].imageData->base64();
    for (int i = 0; i < 100; ++i) {
        QVERIFY(state->editDocument(work.id, [i](TovraDocument& document) {
            document.blocks[0].content = QStringLiteral("after %1").arg(i);
        }));
    }
    // The edits copied no picture.
    QVERIFY(state->documents().first().blocks[1].imageData->base64().constData() == picture.constData());
    gate.letOneThrough();
    QTRY_VERIFY_WITH_TIMEOUT(!state->isSaving(), 5000);
    QCOMPARE(store.documents()->first().blocks[0].content, QStringLiteral("before"));

    gate.openForGood();
    state->flushPendingSave();
    const std::optional<QList<TovraDocument>> onDisk = store.documents();
    QCOMPARE(onDisk->first().blocks[0].content, QStringLiteral("after 99"));
    QVERIFY(onDisk->first().blocks[1].imageData == work.blocks[1].imageData);
}

void StoreWriterTest::externalChange_data()
{
    // What another program does to the store while the app runs, after the app's
    // first save or before it (when the app only read the file, or found none).
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("savedFirst");
    QTest::addColumn<bool>("storeAtStart");
    QTest::addColumn<bool>("kept"); // the other version is moved aside and named
    QTest::newRow("replaced by a rename") << "replace" << true << true << true;
    QTest::newRow("replaced before the first save") << "replace" << false << true << true;
    QTest::newRow("rewritten in place") << "rewrite" << true << true << true;
    QTest::newRow("rewritten before the first save") << "rewrite" << false << true << true;
    QTest::newRow("created where there was none") << "replace" << false << false << true;
    QTest::newRow("deleted") << "delete" << true << true << false;
    QTest::newRow("deleted before the first save") << "delete" << false << true << false;
}

void StoreWriterTest::externalChange()
{
    QFETCH(QString, change);
    QFETCH(bool, savedFirst);
    QFETCH(bool, storeAtStart);
    QFETCH(bool, kept);

    Store store;
    const TovraDocument work = document(Space::work, 100, QStringLiteral("mine"));
    if (storeAtStart)
        store.write({work});
    const auto state = store.open();
    QSignalSpy kepts(state.get(), &AppState::externalCopyKept);
    QSignalSpy failed(state.get(), &AppState::saveFailed);
    if (savedFirst) {
        state->save();
        state->flushPendingSave();
    }

    // Another program's version: a different list, of a different length.
    const QByteArray other = encodeDocuments({document(Space::journal, 5, QStringLiteral("from elsewhere")),
        document(Space::work, 6, QStringLiteral("a second one"))});
    if (change == QLatin1String("replace")) {
        const QString elsewhere = store.folder() + QStringLiteral("/other.json");
        QVERIFY(writeBytes(elsewhere, other));
        QVERIFY(
            ::rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(store.path()).constData())
            == 0);
    } else if (change == QLatin1String("rewrite")) {
        QVERIFY(writeBytes(store.path(), other));
    } else {
        QVERIFY(QFile::remove(store.path()));
    }

    QVERIFY(state->captureSpark(QStringLiteral("written after the change")));
    state->flushPendingSave();

    QCOMPARE(failed.count(), 0);
    QCOMPARE(ids(*store.documents()), ids(state->documents()));
    const QStringList entries = store.entries();
    if (!kept) {
        QCOMPARE(entries, QStringList({QStringLiteral("data.json")}));
        QCOMPARE(kepts.count(), 0);
        return;
    }
    QCOMPARE(entries.size(), 2);
    QVERIFY2(externalName.match(entries[1]).hasMatch(), qPrintable(entries[1]));
    const QString keptAt = store.folder() + QLatin1Char('/') + entries[1];
    QCOMPARE(kepts.count(), 1);
    QCOMPARE(kepts.first().first().toString(), keptAt);
    QVERIFY(readBytes(keptAt) == other);

    // The app's own next save is not taken for another change.
    state->save();
    state->flushPendingSave();
    QCOMPARE(store.entries(), entries);
    QCOMPARE(kepts.count(), 1);
}

void StoreWriterTest::ownSavesInQuickSuccessionAreNotExternal()
{
    // Saves far quicker than the file system's clock (small lists, tmpfs) leave
    // identical modification times behind; only the content tells them apart.
    Store store;
    store.write({document(Space::work, 100)});
    const auto state = store.open();
    QSignalSpy kepts(state.get(), &AppState::externalCopyKept);
    for (int i = 0; i < 30; ++i) {
        QVERIFY(state->captureSpark(QStringLiteral("spark %1").arg(i)));
        if (i % 3 == 0)
            state->flushPendingSave();
    }
    state->flushPendingSave();
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
    QCOMPARE(kepts.count(), 0);
    QCOMPARE(store.documents()->size(), 31);
}

int runStoreWriterTests(int argc, char** argv)
{
    StoreWriterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storewriter.moc"
