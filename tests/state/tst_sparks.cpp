// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sparks: one-line notes captured as ideas documents and written to disk at once.

#include "StateTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace StateTestSupport;

// Checks how AppState turns a line of text into a document in the ideas space, from the trimmed
// text through the in-memory list to the store file. Qt Test runs each test slot in turn, and each
// builds its own Store, so no documents carry over between tests. The table-driven test sets the
// clock by hand and follows one capture to disk, including input that must leave everything
// untouched. The other two cover capturing into an already filled list and the order of captures
// timed by the real clock.
class SparkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void capture_data();
    void capture();
    void captureIgnoresTheLimit();
    void quickCapturesNewestFirst();
};

// Qt Test pairs this with capture() by the _data suffix and runs capture() once per row, fetching
// the columns by name.
void SparkTest::capture_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: nothing is captured

    QTest::newRow("two spaces before, newline after") << QStringLiteral("  word\n") << QStringLiteral("word");
    // Only the ends are trimmed: the leading tab and the trailing space, CR and LF go, while the
    // inner newline and double space stay.
    QTest::newRow("inner spaces and newlines kept")
        << QStringLiteral("\tfirst line\nsecond  line \r\n") << QStringLiteral("first line\nsecond  line");
    QTest::newRow("Unicode spaces and separators")
        << QStringLiteral("\u00a0\u2003idea\u2028\u3000\u0085") << QStringLiteral("idea");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces and newlines only") << QStringLiteral("   \n \n") << QString();
    QTest::newRow("Unicode blanks only") << QStringLiteral("\u2029\u00a0\u200a\t\v\f") << QString();
}

void SparkTest::capture()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    Store store;
    const TovraDocument work = document(Space::work, 100, QStringLiteral("Draft"));
    store.write({work});
    // Taken before the state opens, so a refused capture can be shown to leave the file identical
    // byte for byte.
    const QByteArray before = store.bytes();
    const auto state = store.open();
    // Set after the state is opened, so the timestamps checked below match only if the clock is
    // read at capture time.
    store.now = 4321.5;
    QSignalSpy inserted(state.get(), &AppState::documentInserted);
    QSignalSpy opened(state.get(), &AppState::openDocumentIDChanged);
    QSignalSpy saved(state.get(), &AppState::saved);
    QSignalSpy failed(state.get(), &AppState::saveFailed);

    const std::optional<TovraDocument> spark = state->captureSpark(text);

    // Blank input must have no effect at all: no document, no signal, no pending save and no
    // write.
    if (expected.isEmpty()) {
        QVERIFY(!spark);
        QCOMPARE(state->documents().size(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(saved.count(), 0);
        QVERIFY(!state->hasPendingSave());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(store.bytes(), before);
        return;
    }

    QVERIFY(spark);
    QCOMPARE(spark->space, Space::ideas);
    QCOMPARE(spark->createdAt, 4321.5);
    QCOMPARE(spark->updatedAt, std::optional<Timestamp>(4321.5));
    QVERIFY(!spark->isPinned && !spark->isArchived);
    QCOMPARE(spark->blocks.size(), 1);
    const Block& block = spark->blocks.first();
    QCOMPARE(block.type, BlockType::TextSmall);
    QCOMPARE(block.content, expected);
    QVERIFY(!block.id.isNull());
    QVERIFY(!block.imageData && !block.todos && !block.isFullWidth && !block.bannerTitle);
    // The text sits in a TextSmall block, and the title stays "Untitled" rather than being taken
    // from it.
    QCOMPARE(spark->title(), QStringLiteral("Untitled"));
    QCOMPARE(spark->changedAt(), 4321.5);

    QCOMPARE(ids(state->documents()), QList<QUuid>({work.id, spark->id}));
    QCOMPARE(ids(state->sparks()), QList<QUuid>({spark->id}));
    QCOMPARE(inserted.count(), 1);
    // The work document stays open: a capture must not pull the user away from it.
    QCOMPARE(state->openDocumentID(), std::optional(work.id));
    QCOMPARE(opened.count(), 0);

    // Handed to the writer at once, not to the debounce timer.
    QVERIFY(!state->hasPendingSave());
    // The save may already have finished by this point, so either state is accepted.
    QVERIFY(state->isSaving() || saved.count() == 1);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 5000);
    const std::optional<QList<TovraDocument>> onDisk = store.documents();
    QVERIFY(onDisk);
    QCOMPARE(ids(*onDisk), QList<QUuid>({work.id, spark->id}));
    QCOMPARE(onDisk->last().blocks.first().content, expected);
    QCOMPARE(onDisk->last().updatedAt, std::optional<Timestamp>(4321.5));
}

void SparkTest::captureIgnoresTheLimit()
{
    Store store;
    QList<TovraDocument> existing;
    // Five ideas and five work documents, ten in all; one capture then gives six sparks and eleven
    // documents on disk.
    for (int i = 0; i < 5; ++i) {
        existing.append(document(Space::ideas, 100 + i));
        existing.append(document(Space::work, 200 + i));
    }
    store.write(existing);
    const auto state = store.open();

    QSignalSpy refused(state.get(), &AppState::documentLimitReached);
    QVERIFY(state->captureSpark(QStringLiteral("sixth")));
    QCOMPARE(state->sparks().size(), 6);
    QCOMPARE(refused.count(), 0);
    // The file is read directly on the next line, so the save has to be complete first.
    state->flushPendingSave();
    QCOMPARE(store.documents()->size(), 11);
}

void SparkTest::quickCapturesNewestFirst()
{
    // The real clock: two captures within a millisecond must still get distinct,
    // increasing times, or the newer one would sort after the older one.
    Store store;
    AppState state(store.path());
    const std::optional<TovraDocument> first = state.captureSpark(QStringLiteral("one"));
    const std::optional<TovraDocument> second = state.captureSpark(QStringLiteral("two"));
    QVERIFY(first && second);
    QVERIFY2(second->createdAt > first->createdAt, "captures share one clock reading");
    QCOMPARE(ids(state.sparks()), QList<QUuid>({second->id, first->id}));
    // A capture is "now" on the wall clock.
    QVERIFY(qAbs(second->createdAt - timestampNow()) < 5.0);

    // Whatever the speed of the disk: the clock moves in steps well below a millisecond.
    const Timestamp start = state.now();
    // Reads the clock until it moves. If it never does within ten million readings, next still
    // equals start and the check below fails.
    Timestamp next = start;
    for (int i = 0; i < 10'000'000 && next == start; ++i)
        next = state.now();
    QVERIFY2(next > start && next - start < 0.0005, qPrintable(QString::number(next - start, 'g', 6)));
}

int runSparkTests(int argc, char** argv)
{
    SparkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sparks.moc"
