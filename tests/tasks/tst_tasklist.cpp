// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockListModel.h"
#include "TaskList.h"
#include "TaskListModel.h"
#include "TasksPanelController.h"
#include "TasksTestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace TasksTestSupport;

// Lets addColumn() and QFETCH() carry a list of documents as a column. The macro specialises a Qt
// template, so it belongs at global scope, outside the namespace below.
Q_DECLARE_METATYPE(QList<TovraDocument>)

namespace {
// "TITLE: a, b+" lines, one per group; "+" marks a done item.
QString describe(const QList<TaskList::Group>& groups)
{
    QStringList lines;
    for (const TaskList::Group& group : groups) {
        QStringList items;
        for (const TaskList::Entry& entry : group.entries)
            items.append(entry.item.text + (entry.item.done ? QStringLiteral("+") : QString()));
        lines.append(group.title + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
    }
    // No groups give an empty string, which is what the rows without any checklist expect.
    return lines.join(u'\n');
}
}

class TaskListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void todosByDoc_data()
    {
        QTest::addColumn<QList<TovraDocument>>("documents");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<int>("pending");

        QTest::newRow("no checklist anywhere")
            << QList {document("A", {block(BlockType::TextSmall, "x")})} << "" << 0;
        // A card with an empty list and a card with no list at all are different values, but
        // neither may produce a group, not even a bare title.
        QTest::newRow("empty and absent lists") << QList {document(
            "A", {block(BlockType::Sticky, {}, QList<TodoItem> {}), block(BlockType::Sticky)})}
                                                << "" << 0;
        // The block carries a list, but its type is not Sticky, so the list is ignored.
        QTest::newRow("items of other blocks never count")
            << QList {document("A", {block(BlockType::TextSmall, "x", QList {item("hidden")})})} << "" << 0;
        // Groups keep the order of the documents and are not sorted by space or title. The ticked
        // item is listed but not pending, so three items give 2.
        QTest::newRow("documents in list order, every space")
            << QList {document("Second", {block(BlockType::Sticky, {}, QList {item("b")})}),
                   document("Idea", {block(BlockType::Sticky, {}, QList {item("i", true)})}, Space::ideas),
                   document("First", {block(BlockType::Sticky, {}, QList {item("a")})})}
            << "Second: b\nIdea: i+\nFirst: a" << 2;
        // The text block between the cards does not split the group, and the items run on in block
        // order: three entries, one done, 2 pending.
        QTest::newRow("two cards of one document under one title") << QList {document("A",
            {block(BlockType::Sticky, {}, QList {item("1"), item("2", true)}),
                block(BlockType::TextSmall, "between"), block(BlockType::Sticky, {}, QList {item("3")})})}
                                                                   << "A: 1, 2+, 3" << 2;
        // A group whose items are all done stays in the list; only its pending count drops to 0.
        QTest::newRow("all done") << QList {document(
            "A", {block(BlockType::Sticky, {}, QList {item("1", true)})})}
                                  << "A: 1+" << 0;
        // An item without text is still an open task and counts as 1.
        QTest::newRow("untitled document")
            << QList {document("", {block(BlockType::Sticky, {}, QList {item("")})})} << "Untitled: " << 1;
    }
    void todosByDoc()
    {
        QFETCH(QList<TovraDocument>, documents);
        QFETCH(QString, groups);
        QFETCH(int, pending);
        const QList<TaskList::Group> found = TaskList::todosByDoc(documents);
        QCOMPARE(describe(found), groups);
        // The count is taken from the groups just found, so both results describe the same
        // documents.
        QCOMPARE(TaskList::pendingCount(found), pending);
    }

    void toggleAndDelete()
    {
        const TodoItem open = item("open");
        const TodoItem twin = item("twin");
        // The same item twice, so two entries share one id. This is what tells toggling, which
        // takes the first match, from deleting, which takes every match.
        const Block card = block(BlockType::Sticky, {}, QList {open, twin, twin});
        const Block bare = block(BlockType::Sticky);
        // document() puts a heading block ahead of the given ones, so the card is blocks[1] and
        // the bare one blocks[2].
        const TovraDocument doc = document("A", {card, bare});

        // Toggle: flips the first item with the id; a missing block, list or item stores nothing.
        const std::optional<TovraDocument> toggled = TaskList::toggleTodo(doc, card.id, twin.id);
        // An empty optional means there is nothing to store, so it has to be checked before the
        // result is used.
        QVERIFY(toggled);
        QCOMPARE(toggled->blocks[1].todos->at(1).done, true);
        QCOMPARE(toggled->blocks[1].todos->at(2).done, false);
        QVERIFY(!TaskList::toggleTodo(doc, QUuid::createUuid(), open.id));
        QVERIFY(!TaskList::toggleTodo(doc, bare.id, open.id));
        QVERIFY(!TaskList::toggleTodo(doc, card.id, QUuid::createUuid()));

        // Delete: every item with the id goes; the block stays with its list, even empty.
        const std::optional<TovraDocument> deleted = TaskList::deleteTodo(doc, card.id, twin.id);
        QVERIFY(deleted);
        QCOMPARE(deleted->blocks[1].todos->size(), 1);
        // Starts from the previous result, where one item is left, so this deletion empties the
        // list.
        const std::optional<TovraDocument> emptied = TaskList::deleteTodo(*deleted, card.id, open.id);
        QVERIFY(emptied && emptied->blocks[1].todos && emptied->blocks[1].todos->isEmpty());
        QCOMPARE(emptied->blocks.size(), 3);
        // A block found without the item (or without a list) is stored unchanged.
        QVERIFY(TaskList::deleteTodo(doc, card.id, QUuid::createUuid()));
        QVERIFY(TaskList::deleteTodo(doc, bare.id, open.id));
        // Only a missing block makes deleteTodo() return nothing, whereas toggleTodo() also
        // returns nothing for a missing list or item.
        QVERIFY(!TaskList::deleteTodo(doc, QUuid::createUuid(), open.id));
    }

    void addQuickTask()
    {
        // No card: a new one at the end, holding only the item, with the text as typed.
        const TovraDocument plain = document("A", {block(BlockType::TextSmall, "x")});
        const TovraDocument added = TaskList::addQuickTask(plain, QStringLiteral("  two words "));
        // Heading, text block and the new card.
        QCOMPARE(added.blocks.size(), 3);
        const Block& card = added.blocks.last();
        QCOMPARE(card.type, BlockType::Sticky);
        QVERIFY(card.content.isEmpty() && !card.imageData && !card.isFullWidth && !card.bannerTitle);
        QCOMPARE(card.todos->size(), 1);
        QCOMPARE(card.todos->first().text, QStringLiteral("  two words "));
        QCOMPARE(card.todos->first().done, false);

        // Two cards: after the first card's items; an absent list becomes a list of one.
        const TovraDocument two = document("A",
            {block(BlockType::Sticky, {}, QList {item("old")}),
                block(BlockType::Sticky, {}, QList {item("x")})});
        const TovraDocument appended = TaskList::addQuickTask(two, QStringLiteral("new"));
        // Only the first card grows; the second one keeps its single item, as checked below.
        QCOMPARE(appended.blocks[1].todos->size(), 2);
        QCOMPARE(appended.blocks[1].todos->last().text, QStringLiteral("new"));
        QCOMPARE(appended.blocks[2].todos->size(), 1);
        const TovraDocument absent = TaskList::addQuickTask(document("A", {block(BlockType::Sticky)}), "t");
        QCOMPARE(absent.blocks[1].todos->size(), 1);
    }

    // The "cleared" column is what submitQuickTask() returns: whether the input field is to be
    // emptied. An empty "stored" column means that no document may change.
    void submitRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("openDocument");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("stored");

        QTest::newRow("kept as typed") << "  buy milk " << true << true << "  buy milk ";
        QTest::newRow("spaces and tabs only: nothing, field kept") << " \t " << true << false << "";
        QTest::newRow("empty") << "" << true << false << "";
        // Only spaces and tabs make a text blank. A line break counts as content, so this one is
        // stored and the field cleared.
        QTest::newRow("a line break is not trimmed") << "\n" << true << true << "\n";
        // True here does not mean that the text was stored: the field is emptied although no
        // document took the task.
        QTest::newRow("no open document: dropped, field cleared") << "lost" << false << true << "";
    }
    void submitRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, openDocument);
        QFETCH(bool, cleared);
        QFETCH(QString, stored);

        Store store;
        // An ideas document alone leaves the work space without an open document.
        const auto state = store.open(
            {document(openDocument ? "Work" : "Idea", {}, openDocument ? Space::work : Space::ideas)});
        // Makes sure the setup gives the situation the row is about before the controller is
        // tried.
        QCOMPARE(state->hasOpenDocument(), openDocument);
        TasksPanelController controller;
        controller.setAppState(state.get());
        // Created after the documents are in place, so it counts only what the submission causes.
        QSignalSpy changed(state.get(), &AppState::documentChanged);

        QCOMPARE(controller.submitQuickTask(text), cleared);
        const QList<TaskList::Group> groups = TaskList::todosByDoc(state->documents());
        if (stored.isEmpty()) {
            QCOMPARE(changed.count(), 0);
            // The document was opened without a checklist card, so any group here would come from
            // a task that should have been dropped.
            QVERIFY(groups.isEmpty());
        } else {
            QCOMPARE(groups.size(), 1);
            QCOMPARE(groups.first().entries.first().item.text, stored);
        }
    }
};

// Checks the model as a live view of the state: a flat list in which each document's title row is
// followed by its item rows. Changes go in through AppState or through the model's own toggle and
// delete calls, and the spies see how they come out as row signals. A reset would make a view
// rebuild its rows, so the tests count resets and expect none.
class TaskListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsEveryChangeWithoutReset()
    {
        const TodoItem a = item("a");
        const TodoItem b = item("b");
        const Block card = block(BlockType::Sticky, {}, QList {a, b});
        const TovraDocument first = document("First", {block(BlockType::TextSmall, "body"), card});
        const TovraDocument second = document("Second", {block(BlockType::Sticky, {}, QList {item("c")})});
        Store store;
        const auto state = store.open({first, second});
        TaskListModel model(state.get());
        // Checks the model's consistency now and again at each of its signals, and reports a
        // broken rule as a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies count from here to the end of the test, so later checks compare running
        // totals, not the effect of one step.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Reads the rows afresh at each call through the model's data(), so the string shows what
        // a view would get: titles in capitals, done items with a "+".
        const auto texts = [&model] {
            QStringList rows;
            for (int r = 0; r < model.rowCount(); ++r)
                rows.append(model.data(model.index(r), TaskListModel::TextRole).toString()
                    + (model.data(model.index(r), TaskListModel::DoneRole).toBool() ? "+" : ""));
            return rows.join(u',');
        };
        // Five rows: two titles and three items. Titles are not tasks, so the pending count is 3.
        QCOMPARE(texts(), QStringLiteral("FIRST,a,b,SECOND,c"));
        QCOMPARE(model.pendingCount(), 3);

        // Typing in a body block touches no row; typing in the heading renames the group.
        state->editBlockContent(first.id, 1, QStringLiteral("body, longer"));
        // The blocks of the first document are heading 0, body 1 and card 2; the body is not shown
        // in the list, so none of the three signals may fire.
        QCOMPARE(changed.count() + inserted.count() + removed.count(), 0);
        state->editBlockContent(first.id, 0, QStringLiteral("Renamed"));
        // The title row is updated in place; removing and inserting the group again would show in
        // the other two spies.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(texts(), QStringLiteral("RENAMED,a,b,SECOND,c"));

        // A tick from the panel: one row changes; the badge counts one less.
        QSignalSpy pending(&model, &TaskListModel::pendingCountChanged);
        // The model takes ids as text, and the tick goes through to the stored document, from
        // which later steps read.
        model.toggleTodo(idText(first.id), idText(card.id), idText(b.id));
        QCOMPARE(texts(), QStringLiteral("RENAMED,a,b+,SECOND,c"));
        // Counted from the toggle alone, since this spy was created just before it.
        QCOMPARE(pending.count(), 1);
        QCOMPARE(model.pendingCount(), 2);
        QCOMPARE(inserted.count() + removed.count(), 0);

        // An item added in the editor is one insert; deleting every item of a
        // document takes its title row as well.
        TovraDocument edited = *state->documentById(second.id);
        // Works on a copy; the state and the model learn of the new item only through
        // updateDocument() below.
        edited.blocks[1].todos->append(item("d"));
        state->updateDocument(edited);
        QCOMPARE(texts(), QStringLiteral("RENAMED,a,b+,SECOND,c,d"));
        QCOMPARE(inserted.count(), 1);
        // After this call the group still has the ticked item, so its title stays. The next call
        // removes the last item and the title with it.
        model.deleteTodo(idText(first.id), idText(card.id), idText(a.id));
        model.deleteTodo(idText(first.id), idText(card.id), idText(b.id));
        QCOMPARE(texts(), QStringLiteral("SECOND,c,d"));
        // Only the rows are gone: the stored document keeps its card, with an empty list.
        QVERIFY(state->documentById(first.id)->blocks[2].todos->isEmpty());

        // A removed document takes its group along; a gone item changes nothing.
        state->permanentlyDeleteDocument(*state->documentById(second.id));
        QVERIFY(model.isEmpty());
        // The document with this id was just removed, so the call finds nothing to toggle and must
        // leave the empty model alone.
        model.toggleTodo(idText(second.id), idText(card.id), idText(a.id));
        // Covers the whole sequence above, from the first edit to the removed document.
        QCOMPARE(reset.count(), 0);
    }

    // Another machine's version merged in: an item ticked there, one added, a document
    // of theirs with a card, one deleted there; the rows follow without a reset.
    void followsAMergedList()
    {
        const TodoItem a = item("a");
        const Block card = block(BlockType::Sticky, {}, QList {a, item("b")});
        const TovraDocument first = document("First", {card});
        const TovraDocument second = document("Second", {block(BlockType::Sticky, {}, QList {item("c")})});
        Store store;
        const auto state = store.open({first, second});
        TaskListModel model(state.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // A copy of the stored document keeps its ids, so the merge is seen as a change to known
        // rows and not as a new group.
        TovraDocument theirs = *state->documentById(first.id);
        (*theirs.blocks[1].todos)[0].done = true;
        theirs.blocks[1].todos->append(item("new"));
        const TovraDocument added = document("Added", {block(BlockType::Sticky, {}, QList {item("x")})});
        // The list given is the whole new set of documents. The second one is not in it, so its
        // title and item rows have to go.
        state->adoptMergedDocuments({theirs, added}, {});

        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows.append(model.data(model.index(r), TaskListModel::TextRole).toString()
                + (model.data(model.index(r), TaskListModel::DoneRole).toBool() ? "+" : ""));
        QCOMPARE(rows.join(u','), QStringLiteral("FIRST,a+,b,new,ADDED,x"));
        // The open items are b, new and x; the one ticked on the other machine no longer counts.
        QCOMPARE(model.pendingCount(), 3);
        QCOMPARE(reset.count(), 0);
    }

    void emptyItemsAndDuplicateIds()
    {
        // An item without text, used twice below, so one card covers both an empty text and a
        // repeated id.
        const TodoItem twin = item("");
        const Block card = block(BlockType::Sticky, {}, QList {twin, twin});
        Store store;
        const auto state = store.open({document("A", {card})});
        TaskListModel model(state.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One title row and both twins: items that share an id are not folded into one.
        QCOMPARE(model.rowCount(), 3);
        // An empty text is shown as three dots, so the row does not look blank. Row 0 is the
        // title, so the twins are rows 1 and 2.
        QCOMPARE(model.data(model.index(1), TaskListModel::TextRole).toString(), QStringLiteral("..."));
        // The first of two items sharing an id is the one ticked.
        model.toggleTodo(idText(state->documents().first().id), idText(card.id), idText(twin.id));
        QCOMPARE(model.data(model.index(1), TaskListModel::DoneRole).toBool(), true);
        QCOMPARE(model.data(model.index(2), TaskListModel::DoneRole).toBool(), false);
    }
};

// Returns 0 when every test passed, which is how qExec() reports success to the caller.
int runTaskListTests(int argc, char** argv)
{
    TaskListTest test;
    return QTest::qExec(&test, argc, argv);
}

// The model tests have their own runner, so they can be listed under their own name next to the
// list tests.
int runTaskListModelTests(int argc, char** argv)
{
    TaskListModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tasklist.moc"
