// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The focus panel's list of recent sparks and its capture field.

#include "FocusTestSupport.h"
#include "SparkCapture.h"
#include "SparksModel.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
// Checks that SparksModel shows the newest sparks of an AppState, four at most, and that
// SparkCapture turns a typed note into a spark. Each test fills a SparkStore of its own and
// attaches the model or the capture field to its state. What the model shows is read through its
// roles and often compared with the state's own order of sparks. RowLog records the model's
// signals in sequence, which lets a test tell small row changes from a full reset.
QStringList shownTexts(const SparksModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row).data(SparksModel::TextRole).toString());
    return texts;
}

// Relies on the state listing its sparks newest first. Fewer sparks than the limit are no problem
// for mid(), and value(0) yields a default block for a spark without blocks, so such a spark gives
// a default text instead of an index out of range.
QStringList newestTexts(const AppState& state, int limit)
{
    QStringList texts;
    for (const TovraDocument& spark : state.sparks().mid(0, limit))
        texts.append(spark.blocks.value(0).content.toString());
    return texts;
}

// Every structural change the model announced, in order: "+row", "-row", "move from>to", "reset".
struct RowLog {
    // The connections hold a pointer to this log and have no context object, so they do not end
    // with it: the model must not announce changes once the log is gone.
    explicit RowLog(SparksModel& model)
    {
        // Only the first row is noted, so several rows inserted at once make a single entry.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
            [this](const QModelIndex&, int first, int) { entries.append(QStringLiteral("+%1").arg(first)); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
            [this](const QModelIndex&, int first, int) { entries.append(QStringLiteral("-%1").arg(first)); });
        // Qt counts the destination before the row is taken out: moving the first of four rows to
        // the end is "move 0>4", not "0>3".
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
            [this](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                entries.append(QStringLiteral("move %1>%2").arg(from).arg(to));
            });
        // No test expects this entry. It is recorded so that a reset in place of small changes
        // makes the comparison fail.
        QObject::connect(
            &model, &QAbstractItemModel::modelReset, [this] { entries.append(QStringLiteral("reset")); });
        // Repaints are logged too, with their first and last row: "changed 2-2" is one card.
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex& to) {
                entries.append(QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row()));
            });
    }
    QStringList entries;
};
}

class SparksModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheNewestFour_data();
    void showsTheNewestFour();
    void cardText();
    void highlightsTheLastCapture();
    void followsTheStateWithSmallChanges();
    void otherDocumentsLeaveItAlone();
    void copyAndDelete();
    void captureField_data();
    void captureField();
};

void SparksModelTest::showsTheNewestFour_data()
{
    QTest::addColumn<int>("sparks");
    QTest::addColumn<bool>("sameMoment");

    // The counts lie below, at and above the limit of four cards.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("four") << 4 << false;
    QTest::newRow("six") << 6 << false;
    // Equal creation times keep their order in the document list.
    QTest::newRow("six at the same moment") << 6 << true;
}

void SparksModelTest::showsTheNewestFour()
{
    QFETCH(int, sparks);
    QFETCH(bool, sameMoment);

    SparkStore store;
    // A document that is not a spark, which neither the total nor the cards may count.
    store.state->createDocument(Space::work);
    // With the clock held, the sparks share one creation time and only their order in the state
    // can decide which four are shown.
    for (int i = 0; i < sparks; ++i)
        store.capture(QStringLiteral("spark %1").arg(i), !sameMoment);

    SparksModel model;
    // Checks the model's consistency whenever it signals a change. It is attached before the state
    // is set, so that the first fill is checked as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAppState(store.state.get());

    // The total counts every spark and the row count only those shown: with six sparks, 6 and 4.
    QCOMPARE(model.totalCount(), sparks);
    QCOMPARE(model.count(), qMin(sparks, 4));
    QCOMPARE(shownTexts(model), newestTexts(*store.state, 4));
}

void SparksModelTest::cardText()
{
    SparkStore store;
    // Captured from oldest to newest, so the cards come in the reverse order: bare, emptied,
    // plain.
    const QUuid plain = store.capture(QStringLiteral("plain"));
    const QUuid emptied = store.capture(QStringLiteral("to be emptied"));
    const QUuid bare = store.capture(QStringLiteral("to lose its blocks"));
    // This is a copy; the edit reaches the state only through updateDocument.
    TovraDocument document = *store.state->documentById(emptied);
    document.blocks[0].content.clear();
    store.state->updateDocument(document);
    document = *store.state->documentById(bare);
    // No blocks at all, as opposed to the empty first block above. Both must give an empty text.
    document.blocks.clear();
    store.state->updateDocument(document);
    // A spark with a second block shows the first one only.
    document = *store.state->documentById(plain);
    Block extra = Block::make(BlockType::TextSmall);
    extra.content = QStringLiteral("second");
    document.blocks.append(extra);
    store.state->updateDocument(document);

    SparksModel model;
    model.setAppState(store.state.get());
    QCOMPARE(shownTexts(model), (QStringList {QString(), QString(), QStringLiteral("plain")}));
    // The first two cards have the same empty text, so the id shows which of them is on top.
    QCOMPARE(model.index(0).data(SparksModel::DocumentIdRole).toString(), idText(bare));
}

void SparksModelTest::highlightsTheLastCapture()
{
    SparkStore store;
    const QUuid first = store.capture(QStringLiteral("first"));
    const QUuid second = store.capture(QStringLiteral("second"));
    SparksModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAppState(store.state.get());
    const auto isNew = [&model](int row) { return model.index(row).data(SparksModel::IsNewRole).toBool(); };
    // Before an id is set, no card is marked, not even the newest.
    QVERIFY(!isNew(0) && !isNew(1));

    // Created after the model is filled, so it counts only what the highlight causes.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The second spark is the newer one and therefore in row 0.
    model.setLastCapturedID(idText(second));
    QVERIFY(isNew(0) && !isNew(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);

    // Moving the highlight repaints the two cards concerned, nothing else.
    changed.clear();
    model.setLastCapturedID(idText(first));
    QVERIFY(!isNew(0) && isNew(1));
    // One signal for the card that loses the mark and one for the card that gains it.
    QCOMPARE(changed.count(), 2);
    // Setting the same id again must not repaint anything.
    model.setLastCapturedID(idText(first));
    QCOMPARE(changed.count(), 2);
}

void SparksModelTest::followsTheStateWithSmallChanges()
{
    SparkStore store;
    // Five sparks, one more than fits: the cards show 4, 3, 2 and 1, and spark 0 waits below.
    for (int i = 0; i < 5; ++i)
        store.capture(QStringLiteral("spark %1").arg(i));
    SparksModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAppState(store.state.get());
    QSignalSpy totals(&model, &SparksModel::totalCountChanged);
    // Attached after the first fill, which therefore leaves no entries.
    RowLog log(model);

    // A new spark enters at the top and pushes the oldest shown one out.
    const QUuid newest = store.capture(QStringLiteral("newest"));
    // The removal comes first, so the model does not hold five rows even for a moment.
    QCOMPARE(log.entries, (QStringList {QStringLiteral("-3"), QStringLiteral("+0")}));
    QCOMPARE(model.totalCount(), 6);
    QCOMPARE(totals.count(), 1);

    // Deleting a shown spark lets the next one in from below.
    log.entries.clear();
    store.state->permanentlyDeleteDocument(*store.state->documentById(newest));
    // Spark 1, pushed out before, returns in the last row once row 0 is gone.
    QCOMPARE(log.entries, (QStringList {QStringLiteral("-0"), QStringLiteral("+3")}));
    QCOMPARE(shownTexts(model), newestTexts(*store.state, 4));

    // Deleting one that is not shown changes only the total.
    log.entries.clear();
    // The last of the five sparks is the one below the four cards, so the rows stay and the total
    // drops from 5 to 4.
    store.state->permanentlyDeleteDocument(store.state->sparks().last());
    QVERIFY(log.entries.isEmpty());
    QCOMPARE(model.totalCount(), 4);

    // An edited spark repaints its own card.
    log.entries.clear();
    TovraDocument edited = store.state->sparks().at(2);
    edited.blocks[0].content = QStringLiteral("edited");
    store.state->updateDocument(edited);
    QCOMPARE(log.entries, (QStringList {QStringLiteral("changed 2-2")}));
    QCOMPARE(model.index(2).data(SparksModel::TextRole).toString(), QStringLiteral("edited"));

    // A spark that becomes older than the others moves down in one step, and back up.
    log.entries.clear();
    // Just four sparks are left and all have a card, so a new creation time can only move a card,
    // not push it out.
    TovraDocument aged = store.state->sparks().at(0);
    aged.createdAt = 0;
    store.state->updateDocument(aged);
    // Row 4 means behind the last card, counted while the moved one is still in place.
    QCOMPARE(log.entries, (QStringList {QStringLiteral("move 0>4")}));
    QCOMPARE(shownTexts(model), newestTexts(*store.state, 4));
    log.entries.clear();
    // Later than the captures, which lie a little above 1000, so the spark is the newest again.
    aged.createdAt = 5000;
    store.state->updateDocument(aged);
    QCOMPARE(log.entries, (QStringList {QStringLiteral("move 3>0")}));
    QCOMPARE(shownTexts(model), newestTexts(*store.state, 4));
}

void SparksModelTest::otherDocumentsLeaveItAlone()
{
    SparkStore store;
    store.capture(QStringLiteral("idea"));
    store.state->createDocument(Space::work);
    SparksModel model;
    model.setAppState(store.state.get());
    RowLog log(model);
    QSignalSpy totals(&model, &SparksModel::totalCountChanged);

    // Edits the open document and then creates one more; neither may reach the list of sparks or
    // its total.
    TovraDocument work = *store.state->openDocument();
    work.blocks[0].content = QStringLiteral("typing");
    store.state->updateDocument(work);
    store.state->createDocument(Space::work);
    QVERIFY(log.entries.isEmpty());
    QCOMPARE(totals.count(), 0);
}

void SparksModelTest::copyAndDelete()
{
    SparkStore store;
    const QUuid kept = store.capture(QStringLiteral("kept"));
    const QUuid emptied = store.capture(QStringLiteral("soon empty"));
    TovraDocument document = *store.state->documentById(emptied);
    document.blocks[0].content.clear();
    store.state->updateDocument(document);
    SparksModel model;
    model.setAppState(store.state.get());

    QClipboard* clipboard = QGuiApplication::clipboard();
    model.copyText(idText(kept));
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
    // The raw text goes on the clipboard, also when it is empty (not the dash).
    model.copyText(idText(emptied));
    // The clipboard held "kept" until now, so an empty text proves that the copy replaced it.
    QCOMPARE(clipboard->text(), QString());

    // Deletes the document from the state itself; the model's counts follow from that.
    model.deleteSpark(idText(kept));
    QVERIFY(!store.state->documentById(kept));
    QCOMPARE(model.count(), 1);
    QCOMPARE(model.totalCount(), 1);
    // An id that is gone, or no id at all, is ignored.
    model.deleteSpark(idText(kept));
    model.deleteSpark(QString());
    // Only the emptied spark is left, so the two ignored calls removed nothing.
    QCOMPARE(store.state->documents().size(), 1);
}

void SparksModelTest::captureField_data()
{
    // The typed note, whether the button is enabled, and the text of the resulting spark.
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("canSubmit");
    QTest::addColumn<QString>("stored"); // empty: nothing is captured

    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("spaces and tabs") << QStringLiteral(" \t  ") << false << QString();
    QTest::newRow("a word between spaces") << QStringLiteral("  idea   ") << true << QStringLiteral("idea");
    // The button looks at spaces and tabs only; the capture also trims line breaks.
    QTest::newRow("a line break alone") << QStringLiteral(" \n ") << true << QString();
    // The line break is trimmed from the stored text, though the button does not look at it.
    QTest::newRow("a word and a line break") << QStringLiteral("idea\n") << true << QStringLiteral("idea");
}

void SparksModelTest::captureField()
{
    QFETCH(QString, note);
    QFETCH(bool, canSubmit);
    QFETCH(QString, stored);

    SparkStore store;
    SparkCapture capture;
    capture.setAppState(store.state.get());
    QSignalSpy noteChanges(&capture, &SparkCapture::quickNoteChanged);
    capture.setQuickNote(note);
    capture.setQuickNote(note);
    // The second call sets the same note and must stay silent. An empty note equals the initial
    // one, so it does not signal at all.
    QCOMPARE(noteChanges.count(), note.isEmpty() ? 0 : 1);
    QCOMPARE(capture.canSubmit(), canSubmit);

    const bool captured = capture.submit();

    QCOMPARE(captured, !stored.isEmpty());
    // A refused note stays in the field as typed, and no id is reported as captured.
    if (stored.isEmpty()) {
        QVERIFY(store.state->sparks().isEmpty());
        QCOMPARE(capture.quickNote(), note);
        QVERIFY(capture.lastCapturedID().isEmpty());
        return;
    }
    const QList<TovraDocument> sparks = store.state->sparks();
    QCOMPARE(sparks.size(), 1);
    QCOMPARE(sparks.first().blocks.first().content, stored);
    // This id is what the model takes in setLastCapturedID to mark the new card.
    QCOMPARE(capture.lastCapturedID(), idText(sparks.first().id));
    // A successful capture clears the field, which also disables the button again.
    QCOMPARE(capture.quickNote(), QString());
    QVERIFY(!capture.canSubmit());
}

// Called through the table in main.cpp, which runs several test classes in one program.
int runSparksModelTests(int argc, char** argv)
{
    SparksModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sparksmodel.moc"
