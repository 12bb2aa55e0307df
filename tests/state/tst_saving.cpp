// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving: the half-second debounce, saves at once, failed writes, a store that could
// not be read at start-up, and the save still pending at quit. The tests move the
// debounce's time by hand; one checks it once against the real clock.

#include "StateTestSupport.h"
#include "SteppedTimer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace StateTestSupport;

namespace {

const QString loadFailed = QStringLiteral("Failed to load your documents.");
constexpr int debounceMs = AppState::saveDebounceMs;

// Lets whatever the writer thread reported reach the state, then checks that nothing
// is pending or on its way to the disk, even well after the debounce.
void expectNoFurtherSave(AppState& state)
{
    QCoreApplication::processEvents();
    ManualTime::advance(3 * debounceMs);
    QVERIFY(!state.hasPendingSave());
    QVERIFY(!state.isSaving());
}

// Lowers this process's file size limit for its lifetime, so that the next write fails
// the way a full disk makes it fail (EFBIG instead of a signal). Root is bound by it
// too, unlike by file modes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = SIG_DFL;
};

// A store holding documents the strict reader rejects as a whole: one document sits in
// a space that does not exist. Everything else in it is the user's writing.
QByteArray unreadableStore()
{
    TovraDocument kept = document(Space::work, 100, QStringLiteral("Months of notes"));
    const QByteArray good = encodeDocuments({kept, document(Space::work, 200)});
    QByteArray bytes = good;
    bytes.replace("\"space\":\"work\"", "\"space\":\"archive\"");
    return bytes != good ? bytes : QByteArray();
}

} // namespace

class SavingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { ManualTime::setEnabled(true); }
    void cleanup() { ManualTime::setEnabled(false); }
    void debounce();
    void debounceInRealTime();
    void captureWhileSavePending();
    void failedSave_data();
    void failedSave();
    void unreadableStoreSetAside();
    void unreadableStoreThatCannotBeSetAside();
    void flushPendingSave_data();
    void flushPendingSave();
    void noSaveAfterStateIsGone();
    void standardLocation();
};

void SavingTest::debounce()
{
    Store store;
    const TovraDocument work = document(Space::work, 100);
    store.write({work});
    const QByteArray before = store.bytes();
    const auto state = store.open();
    QSignalSpy saved(state.get(), &AppState::saved);

    // Every key pushes the save back: ten keys a tenth of a second apart write nothing.
    TovraDocument copy = work;
    for (int i = 1; i <= 10; ++i) {
        if (i > 1)
            ManualTime::advance(100);
        QCoreApplication::processEvents();
        QCOMPARE(saved.count(), 0);
        copy.blocks[1].content = QStringLiteral("keystroke %1").arg(i);
        state->updateDocument(copy);
    }
    ManualTime::advance(debounceMs - 1);
    QCoreApplication::processEvents();
    QVERIFY(state->hasPendingSave());
    QVERIFY(!state->isSaving());
    QCOMPARE(saved.count(), 0);
    QCOMPARE(store.bytes(), before);

    // The save goes to the writer once the keys have paused for the debounce. How
    // long the writer then takes to reach the disk depends on the disk: on a busy
    // CI machine the sync alone took over a second.
    ManualTime::advance(1);
    QVERIFY(!state->hasPendingSave());
    QVERIFY(saved.count() == 1 || saved.wait(5000));
    QCOMPARE(saved.first().first().toBool(), true);
    QCOMPARE(store.documents()->first().blocks[1].content, QStringLiteral("keystroke 10"));

    expectNoFurtherSave(*state);
    QCOMPARE(saved.count(), 1);
}

// The debounce against the real clock, once: the timer the app runs on is the same.
void SavingTest::debounceInRealTime()
{
    ManualTime::setEnabled(false);
    Store store;
    const TovraDocument work = document(Space::work, 100);
    store.write({work});
    const auto state = store.open();
    QSignalSpy saved(state.get(), &AppState::saved);

    TovraDocument copy = work;
    copy.blocks[1].content = QStringLiteral("typed");
    QElapsedTimer sinceLast;
    sinceLast.start();
    state->updateDocument(copy);
    QTRY_VERIFY_WITH_TIMEOUT(!state->hasPendingSave(), 3000);
    const qint64 delay = sinceLast.elapsed();
    QVERIFY2(delay >= debounceMs - 50 && delay < 1500,
        qPrintable(QStringLiteral("handed to the writer after %1 ms").arg(delay)));
    QVERIFY(saved.count() == 1 || saved.wait(5000));
    QCOMPARE(store.documents()->first().blocks[1].content, QStringLiteral("typed"));
}

void SavingTest::captureWhileSavePending()
{
    Store store;
    const TovraDocument work = document(Space::work, 100);
    store.write({work});
    const auto state = store.open();
    QSignalSpy saved(state.get(), &AppState::saved);

    TovraDocument copy = work;
    copy.blocks[1].content = QStringLiteral("typed");
    state->updateDocument(copy);
    const std::optional<TovraDocument> spark = state->captureSpark(QStringLiteral("an idea"));
    QVERIFY(spark);

    // The capture wrote the whole list of that moment, the pending edit included.
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 5000);
    std::optional<QList<TovraDocument>> onDisk = store.documents();
    QCOMPARE(ids(*onDisk), QList<QUuid>({work.id, spark->id}));
    QCOMPARE(onDisk->first().blocks[1].content, QStringLiteral("typed"));

    // The debounced save was not cancelled by the direct one.
    QVERIFY(state->hasPendingSave());
    ManualTime::advance(debounceMs);
    QVERIFY(saved.wait(3000));
    QCOMPARE(saved.count(), 2);
    QCOMPARE(ids(*store.documents()), QList<QUuid>({work.id, spark->id}));
}

void SavingTest::failedSave_data()
{
    QTest::addColumn<bool>("readOnlyFolder"); // otherwise the disk is "full"
    QTest::newRow("write cut short") << false;
    QTest::newRow("folder not writable") << true;
}

void SavingTest::failedSave()
{
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && ::geteuid() == 0)
        QSKIP("file modes do not bind root");

    Store store;
    const TovraDocument work = document(Space::work, 100);
    store.write({work});
    const QByteArray before = store.bytes();
    const auto state = store.open();
    QSignalSpy saved(state.get(), &AppState::saved);
    QSignalSpy error(state.get(), &AppState::saveFailed);

    // The failure is reported on the GUI thread, by the event loop, while the
    // condition that makes the write fail still holds.
    QThread* reportedOn = nullptr;
    connect(state.get(), &AppState::saveFailed, this, [&] { reportedOn = QThread::currentThread(); });
    std::optional<TovraDocument> spark;
    if (readOnlyFolder) {
        QFile::setPermissions(store.folder(), QFile::ReadOwner | QFile::ExeOwner);
        spark = state->captureSpark(QStringLiteral("kept in memory"));
        QVERIFY(saved.wait(5000));
        QFile::setPermissions(store.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        FileSizeLimit limit(16);
        spark = state->captureSpark(QStringLiteral("kept in memory"));
        QVERIFY(saved.wait(5000));
    }

    QVERIFY(spark);
    QCOMPARE(reportedOn, QThread::currentThread());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
    QCOMPARE(error.count(), 1);
    const QString expectedReason = qt_error_string(readOnlyFolder ? EACCES : EFBIG);
    QCOMPARE(error.first().first().toString(), QStringLiteral("Save failed: ") + expectedReason);
    // The old file is whole and nothing half-written is left beside it.
    QCOMPARE(store.bytes(), before);
    QCOMPARE(store.entries(), QStringList({QStringLiteral("data.json")}));
    QCOMPARE(ids(state->documents()), QList<QUuid>({work.id, spark->id}));
    QVERIFY(!state->hasPendingSave());

    // No retry of its own; the next change writes everything, the spark included.
    expectNoFurtherSave(*state);
    QCOMPARE(saved.count(), 1);
    state->updateDocument(work);
    ManualTime::advance(debounceMs);
    QVERIFY(saved.wait(3000));
    QCOMPARE(saved.last().first().toBool(), true);
    QCOMPARE(ids(*store.documents()), QList<QUuid>({work.id, spark->id}));
}

void SavingTest::unreadableStoreSetAside()
{
    const QByteArray original = unreadableStore();
    QVERIFY(!original.isEmpty());
    Store store;
    store.writeRaw(original);
    const auto state = store.open();
    QVERIFY(state->documents().isEmpty());

    // Set aside as the state is made: the alert can name the file.
    const QStringList keptOnly = store.entries();
    QCOMPARE(keptOnly.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^data\\.json\\.unreadable-\\d{8}-\\d{6}$"))
                 .match(keptOnly.first())
                 .hasMatch(),
        qPrintable(keptOnly.first()));
    const QString kept = store.folder() + QLatin1Char('/') + keptOnly.first();
    QCOMPARE(readBytes(kept), original);
    const QString message = state->loadError().value_or(QString());
    QVERIFY2(message.startsWith(loadFailed + QLatin1Char(' ')) && message.endsWith(QLatin1Char('\n') + kept),
        qPrintable(message));

    state->createDocument(Space::work);
    state->flushPendingSave();

    const QStringList entries = store.entries();
    QCOMPARE(entries, QStringList({QStringLiteral("data.json"), keptOnly.first()}));
    QCOMPARE(readBytes(kept), original);
    QCOMPARE(ids(*store.documents()), ids(state->documents()));
    QCOMPARE(state->documents().size(), 1);
    QCOMPARE(state->loadError(), std::optional(message));

    // Only the file that could not be read is set aside, and only once.
    TovraDocument copy = state->documents().first();
    copy.blocks[0].content = QStringLiteral("Fresh start");
    state->updateDocument(copy);
    state->flushPendingSave();
    QCOMPARE(store.entries(), entries);
    QCOMPARE(store.documents()->first().blocks[0].content, QStringLiteral("Fresh start"));
}

void SavingTest::unreadableStoreThatCannotBeSetAside()
{
    // A name so long that the set-aside name exceeds the file system's limit, while the
    // temporary file of a write would still fit: only the move can fail here.
    const QByteArray original = unreadableStore();
    Store store;
    const QString name = QString(235, QLatin1Char('d')) + QStringLiteral(".json");
    const QString path = store.folder() + QLatin1Char('/') + name;
    QVERIFY(writeBytes(path, original));
    const auto state = store.open(path);
    const QString loadError = state->loadError().value_or(QString());
    QVERIFY2(
        loadError.startsWith(loadFailed + QLatin1Char(' ')) && loadError.endsWith(QLatin1Char('\n') + path),
        qPrintable(loadError));
    QSignalSpy saved(state.get(), &AppState::saved);
    QSignalSpy failed(state.get(), &AppState::saveFailed);

    for (int attempt = 0; attempt < 2; ++attempt) {
        state->createDocument(Space::work);
        state->flushPendingSave();
        QCOMPARE(saved.count(), attempt + 1);
        QCOMPARE(saved.last().first().toBool(), false);
        QCOMPARE(failed.count(), attempt + 1);
        const QString message = failed.last().first().toString();
        QVERIFY2(message.startsWith(QStringLiteral("Save failed: ")), qPrintable(message));
        QVERIFY2(message.contains(qt_error_string(ENAMETOOLONG)), qPrintable(message));
        // Nothing was written over the unreadable file.
        QCOMPARE(readBytes(path), original);
        QCOMPARE(store.entries(), QStringList({name}));
    }
    QCOMPARE(state->documents().size(), 2);

    // The user moved the broken file away themselves: there is nothing left to keep,
    // and the next save writes.
    QVERIFY(QFile::rename(path, store.folder() + QStringLiteral("/moved.json")));
    state->createDocument(Space::work);
    state->flushPendingSave();
    QCOMPARE(saved.last().first().toBool(), true);
    QCOMPARE(failed.count(), 2);
    QCOMPARE(ids(*decodeDocuments(readBytes(path))), ids(state->documents()));
}

void SavingTest::flushPendingSave_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("waitForTimer");
    QTest::addColumn<int>("expectedWrites");
    QTest::newRow("save pending") << true << false << 1;
    QTest::newRow("nothing pending") << false << false << 0;
    QTest::newRow("pending save already written") << true << true << 1;
}

void SavingTest::flushPendingSave()
{
    QFETCH(bool, change);
    QFETCH(bool, waitForTimer);
    QFETCH(int, expectedWrites);

    Store store;
    const TovraDocument work = document(Space::work, 100);
    store.write({work});
    const auto state = store.open();
    QSignalSpy saved(state.get(), &AppState::saved);
    TovraDocument copy = work;
    copy.blocks[1].content = QStringLiteral("last words before quitting");
    if (change)
        state->updateDocument(copy);
    if (waitForTimer) {
        ManualTime::advance(debounceMs);
        QVERIFY(saved.wait(3000));
    }

    state->flushPendingSave();

    QCOMPARE(saved.count(), expectedWrites);
    QVERIFY(!state->hasPendingSave());
    QCOMPARE(store.documents()->first().blocks[1].content, change ? copy.blocks[1].content : QString());
    expectNoFurtherSave(*state);
    QCOMPARE(saved.count(), expectedWrites);
}

void SavingTest::noSaveAfterStateIsGone()
{
    Store store;
    const TovraDocument work = document(Space::work, 100);
    store.write({work});
    const QByteArray before = store.bytes();
    auto state = store.open();
    state->updateDocument(work);
    state.reset();
    ManualTime::advance(3 * debounceMs);
    QCoreApplication::processEvents();
    QCOMPARE(store.bytes(), before);
}

void SavingTest::standardLocation()
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tovra");
    const QString path = folder + QStringLiteral("/data.json");
    QVERIFY2(!QFile::exists(path), "the test home is not fresh");

    AppState state;
    // The folder is made at load, before anything is written into it.
    QVERIFY(QFileInfo(folder).isDir());
    QSignalSpy failed(&state, &AppState::saveFailed);
    QVERIFY(state.captureSpark(QStringLiteral("found where it belongs")));
    state.flushPendingSave();
    QCOMPARE(failed.count(), 0);
    const std::optional<QList<TovraDocument>> onDisk = decodeDocuments(readBytes(path));
    QVERIFY(onDisk);
    QCOMPARE(onDisk->size(), 1);
    QVERIFY(QFile::remove(path));
}

int runSavingTests(int argc, char** argv)
{
    SavingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saving.moc"
