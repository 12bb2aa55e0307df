// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CalendarSource.h"
#include "TasksPanelController.h"
#include "TasksTestSupport.h"
#include "WordTally.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace TasksTestSupport;

namespace {
// A calendar that ignores the requested range and returns its events as given, in the same order.
// Sorting them and cutting the list down is therefore left to the controller under test.
class FixedCalendar : public CalendarSource {
public:
    explicit FixedCalendar(QList<CalendarEvent> events)
        : m_events(std::move(events))
    {
    }
    QList<CalendarEvent> eventsOverlapping(const QDateTime&, const QDateTime&) override { return m_events; }

private:
    QList<CalendarEvent> m_events;
};

// A title of std::nullopt makes an event without one, which the panel shows as "Untitled".
CalendarEvent calendarEvent(const QString& id, std::optional<QString> title, const QDateTime& start)
{
    return {id, std::move(title), start};
}
}

// What the panel shows beside the task list: the word total, the chip, the clock
// and the calendar card's events.
class TasksPanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private Q_SLOTS:
    void wordTallyFollowsEdits()
    {
        const TovraDocument work = document("Two words", {block(BlockType::TextSmall, "three more words")});
        const TovraDocument idea = document("", {block(BlockType::TextSmall, "spark")}, Space::ideas);
        Store store;
        const auto state = store.open({work, idea});
        WordTally tally(state.get());
        QSignalSpy changed(&tally, &WordTally::changed);
        // Headings count too, and so do documents of every space: 2 + 3 words in the first
        // document and 1 in the idea.
        QCOMPARE(tally.total(), 6);
        QCOMPARE(tally.countOf(work.id), 5);

        state->editBlockContent(work.id, 1, QStringLiteral("three more words and"));
        QCOMPARE(tally.total(), 7);
        QCOMPARE(changed.count(), 1);
        // A change of the same count says nothing.
        state->editBlockContent(work.id, 1, QStringLiteral("three more words or"));
        QCOMPARE(changed.count(), 1);

        // Any other change is counted over the document, reusing unchanged blocks.
        TovraDocument split = *state->documentById(work.id);
        // The quote goes in after the heading and the old body is then the last block, so one
        // update both adds and removes. What is left is 2 + 2 words.
        split.blocks.insert(1, block(BlockType::Quote, "a quote"));
        split.blocks.removeLast();
        state->updateDocument(split);
        QCOMPARE(tally.countOf(work.id), 4);
        state->createDocumentInCurrentSpace();
        // The new document adds no words: 4 from the edited one and 1 from the idea.
        QCOMPARE(tally.total(), 5);
        state->permanentlyDeleteDocument(*state->documentById(idea.id));
        QCOMPARE(tally.total(), 4);
    }

    // However blocks come, go, move and change at once, the total is what counting
    // the whole document again gives.
    void wordTallyMatchesAFullCount()
    {
        QList<Block> blocks;
        // One to three copies of the text by i % 3, so neighbouring blocks differ in length and a
        // count credited to the wrong block is likely to show.
        for (int i = 0; i < 30; ++i)
            blocks.append(
                block(BlockType::TextSmall, QStringLiteral("words of block %1").arg(i).repeated(i % 3 + 1)));
        Store store;
        const TovraDocument start = document("A heading here", blocks);
        const auto state = store.open({start});
        WordTally tally(state.get());
        // Changes a copy, stores it and compares the tally's count with a full count of the stored
        // document. Each call starts from the result of the one before, so an error in the tally
        // would carry on into later checks.
        const auto edit = [&](const std::function<void(QList<Block>&)>& change) {
            TovraDocument copy = *state->documentById(start.id);
            change(copy.blocks);
            state->updateDocument(copy);
            return tally.countOf(start.id) == state->documentById(start.id)->wordCount();
        };
        QVERIFY(edit([](QList<Block>& b) { b.insert(0, block(BlockType::Quote, "one two")); }));
        QVERIFY(edit([](QList<Block>& b) { b.insert(10, block(BlockType::TextSmall, "three")); }));
        QVERIFY(edit([](QList<Block>& b) { b.append(block(BlockType::Code, "four five six")); }));
        QVERIFY(edit([](QList<Block>& b) { b.removeAt(5); }));
        // A move keeps the block's id and content but shifts everything in between; the next line
        // does the same in the other direction.
        QVERIFY(edit([](QList<Block>& b) { b.move(2, 25); }));
        QVERIFY(edit([](QList<Block>& b) { b.move(28, 1); }));
        // What splitting a block does: the first half changes in place while the second arrives as
        // a new block, in one update.
        QVERIFY(edit([](QList<Block>& b) {
            b[3].content = QStringLiteral("a split here");
            b.insert(4, block(BlockType::TextSmall, "and its second half"));
        }));
        // A changed last block together with a removal further up, so the changes do not sit side
        // by side.
        QVERIFY(edit([](QList<Block>& b) {
            b.last().content = QStringLiteral("changed at the end too");
            b.removeAt(12);
        }));
        // Replaces every block, the heading included, so no earlier count can be reused.
        QVERIFY(edit([](QList<Block>& b) { b = {block(BlockType::TextLarge, "all new")}; }));
        // A document without any blocks must also agree with the full count.
        QVERIFY(edit([](QList<Block>& b) { b.clear(); }));
    }

    void longBlockIsCountedOncePaused()
    {
        QString text;
        // Each copy has five characters, and the extra one takes the text past the limit whatever
        // the remainder: a limit of 12 would give 3 copies, 15 characters.
        for (int i = 0; i < WordTally::longBlockLength / 5 + 1; ++i)
            text += QStringLiteral("word ");
        const int words = WordTally::longBlockLength / 5 + 1;
        Store store;
        const TovraDocument doc = document("", {block(BlockType::TextSmall, text)});
        const auto state = store.open({doc});
        WordTally tally(state.get());
        // The first count is made at once, even for a long block; only later edits to it wait.
        QCOMPARE(tally.total(), words);
        state->editBlockContent(doc.id, 1, text + QStringLiteral("more "));
        state->editBlockContent(doc.id, 1, text + QStringLiteral("more words"));
        QCOMPARE(tally.total(), words); // not yet: typing goes on
        // Runs the event loop until the delayed count arrives. The two edits add "more" and
        // "words", hence 2.
        QTRY_COMPARE(tally.total(), words + 2);
    }

    void chip()
    {
        Store store;
        TovraDocument one = document("Hello");
        one.updatedAt = 700000000.0;
        const auto state = store.open({one});
        TasksPanelController controller;
        controller.setAppState(state.get());
        QVERIFY(controller.hasOpenDocument());
        QCOMPARE(controller.chipText(), QStringLiteral("1 words \u00B7 Just now"));
        // Time moves on before the edit, so the chip can read "Just now" only if it goes by the
        // time of the edit and not by the older one.
        store.now += 300;
        state->editBlockContent(one.id, 0, QStringLiteral("Hello there"));
        QCOMPARE(controller.chipText(), QStringLiteral("2 words \u00B7 Just now"));

        state->createDocumentInCurrentSpace();
        // A newly created document becomes the open one, so the chip switches to its count.
        QCOMPARE(controller.chipText(), QStringLiteral("0 words \u00B7 Just now"));

        Store emptyStore;
        const auto empty = emptyStore.open({});
        TasksPanelController none;
        none.setAppState(empty.get());
        QVERIFY(!none.hasOpenDocument());
    }

    void clockAndEvents()
    {
        Store store;
        const auto state = store.open({document("A")});
        TasksPanelController controller;
        controller.setAppState(state.get());
        // A Tuesday morning in March.
        const QDateTime now(QDate(2025, 3, 4), QTime(9, 5, 59));
        // A clock that stands still keeps the expected texts exact. It is set before start(), as
        // are the settings file and the calendar.
        controller.setClock([now] { return now; });
        // A fresh file in a temporary folder: no streak is stored there yet, so the streak below
        // starts at 1.
        controller.setSettingsFile(m_settings.filePath(QStringLiteral("tovra.conf")));
        // Deliberately out of order, with one event already under way and two that start at the
        // same moment.
        const QList<CalendarEvent> found {
            calendarEvent("late", QStringLiteral("Late"), now.addSecs(3600 * 5)),
            calendarEvent("ongoing", QStringLiteral("Stand-up"), now.addSecs(-3600)),
            calendarEvent("untitled", std::nullopt, now.addSecs(3600)),
            calendarEvent("same-1", QStringLiteral("First of two"), now.addSecs(7200)),
            calendarEvent("same-2", QStringLiteral("Second of two"), now.addSecs(7200)),
        };
        controller.setCalendarSource(std::make_shared<FixedCalendar>(found));
        // Has to exist before start(), or an early signal could be missed.
        QSignalSpy events(&controller, &TasksPanelController::eventsChanged);
        controller.start();

        QCOMPARE(controller.timeText(), QStringLiteral("9:05"));
        QCOMPARE(controller.dayPeriodText(), QStringLiteral("AM"));
        QCOMPARE(controller.dateText(), QStringLiteral("TUESDAY, MAR 4"));
        QCOMPARE(controller.streak(), 1);
        QCOMPARE(controller.streakUnit(), QStringLiteral("day"));

        // The events come in through the event loop after start() has returned, so nothing about
        // them can be checked before this.
        QVERIFY(events.wait());
        // The count covers all five events, while the list shown stops at three.
        QCOMPARE(controller.eventCount(), 5);
        const QVariantList shown = controller.shownEvents();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].toMap()["title"].toString(), QStringLiteral("Stand-up"));
        QCOMPARE(shown[0].toMap()["time"].toString(), QStringLiteral("8:05 AM"));
        QCOMPARE(shown[1].toMap()["title"].toString(), QStringLiteral("Untitled"));
        // Both of these start at 11:05 and only one place is left; the one the calendar listed
        // first gets it.
        QCOMPARE(shown[2].toMap()["identifier"].toString(), QStringLiteral("same-1"));

        // Shown at 10:00:59, the clock moves on a second later, not a minute.
        QCOMPARE(TasksPanelController::nextTickDelayMs(QDateTime(QDate(2025, 3, 4), QTime(10, 0, 59))), 1005);
        // The delay is the time left in the minute plus 5 ms, so that the timer does not fire
        // while the old minute still shows. Here 59,998 + 5 gives 60,003; above, 1,000 + 5 gives
        // 1,005.
        QCOMPARE(
            TasksPanelController::nextTickDelayMs(QDateTime(QDate(2025, 3, 4), QTime(10, 1, 0, 2))), 60'003);

        // The hour after midnight is written as 12, not 0.
        QCOMPARE(TasksPanelController::eventTimeText(QDateTime(QDate(2025, 3, 4), QTime(0, 30))),
            QStringLiteral("12:30 AM"));
        QCOMPARE(TasksPanelController::eventTimeText(QDateTime(QDate(2025, 3, 4), QTime(23, 7))),
            QStringLiteral("11:07 PM"));
    }

    void goal()
    {
        Store store;
        QString words;
        for (int i = 0; i < 250; ++i)
            words += QStringLiteral("w ");
        const auto state = store.open({document("", {block(BlockType::TextSmall, words)})});
        TasksPanelController controller;
        controller.setAppState(state.get());
        QCOMPARE(controller.totalWords(), 250);
        // 250 words are half the goal, which puts the goal at 500.
        QCOMPARE(controller.goalProgress(), 0.5);
        state->editBlockContent(
            state->documents().first().id, 1, words + words + words + QStringLiteral("x"));
        // Three times 250 words and the "x", which the trailing space keeps apart as a word of its
        // own.
        QCOMPARE(controller.totalWords(), 751);
        // Progress stops at 1.0; 751 of 500 would otherwise give about 1.5.
        QCOMPARE(controller.goalProgress(), 1.0);
    }
};

int runTasksPanelTests(int argc, char** argv)
{
    TasksPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taskspanel.moc"
