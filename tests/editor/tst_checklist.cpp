// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "TodoListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

// Items of a checklist card: added at the end with fresh ids, ticked, edited as
// typed, deleted down to an empty list; an absent list behaves as an empty one.
class ChecklistTest : public QObject {
    Q_OBJECT

    static Block sticky(std::optional<QList<TodoItem>> todos)
    {
        // The optional is stored as given, so a test can tell a card with no list (nullopt) from
        // one with an empty list.
        Block block = Block::make(BlockType::Sticky);
        block.todos = std::move(todos);
        return block;
    }

private Q_SLOTS:
    void addToAnAbsentListAndAfterIt()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), sticky(std::nullopt)});
        f.editor->addTodo(f.id(1));
        f.editor->addTodo(f.id(1));
        f.editor->addTodo(f.id(1));
        const QList<TodoItem>& items = *f.block(1).todos;
        QCOMPARE(items.size(), 3);
        for (const TodoItem& item : items) {
            QCOMPARE(item.text, QString());
            QVERIFY(!item.done);
        }
        // All three pairs are compared because inequality doesn't carry over: ids A, B, A would
        // pass a check of neighbours alone.
        QVERIFY(items[0].id != items[1].id && items[1].id != items[2].id && items[0].id != items[2].id);
    }

    void tickEditAndDelete()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), sticky(QList<TodoItem> {TodoItem::make()})});
        // Both ids are taken as text up front, since the item can't be looked up once it is
        // deleted.
        const QString card = f.id(1);
        const QString item = idText(f.block(1).todos->first().id);

        f.editor->toggleTodo(card, item);
        QVERIFY(f.block(1).todos->first().done);
        f.editor->toggleTodo(card, item);
        QVERIFY(!f.block(1).todos->first().done);

        // The clock moves on before the edit, so the stamp compared below can only come from
        // setTodoText and not from the toggles or the setup.
        f.clock += 1;
        f.editor->setTodoText(card, item, QStringLiteral("  buy milk "));
        QCOMPARE(f.block(1).todos->first().text, QStringLiteral("  buy milk "));
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(f.clock));
        QVERIFY(f.state->hasPendingSave());

        f.editor->deleteTodo(card, item);
        // Deleting the last item leaves an empty list, not an absent one. This check comes first
        // because QVERIFY leaves the test on failure, before the next line would dereference an
        // empty optional.
        QVERIFY(f.block(1).todos);
        QVERIFY(f.block(1).todos->isEmpty());
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,sticky")));
    }

    void changesToAMissingItemWriteNothing()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), sticky(std::nullopt)});
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        // A fresh random id matches neither an item nor a block, so it serves below as an unknown
        // item and then as an unknown card.
        const QString stranger = idText(QUuid::createUuid());
        f.editor->toggleTodo(f.id(1), stranger);
        f.editor->setTodoText(f.id(1), stranger, QStringLiteral("x"));
        f.editor->addTodo(stranger);
        QCOMPARE(changed.count(), 0);
        // A failed edit must not turn the absent list into an empty one either.
        QVERIFY(!f.block(1).todos);
    }

    // Typing into one row must not rebuild the others (their fields keep the caret).
    void rowsChangeInPlace()
    {
        TodoListModel model;
        // Attached before the first setItems, so the tester also checks the signals of the initial
        // fill.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<TodoItem> items {TodoItem::make(QStringLiteral("a")), TodoItem::make(QStringLiteral("b"))};
        model.setItems(items);
        QCOMPARE(model.rowCount(), 2);

        // The spies start after the fill, so its insertions aren't counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        items[1].text = QStringLiteral("bc");
        model.setItems(items);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        // The third argument of dataChanged lists the changed roles; the tick is not among them.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int> {TodoListModel::TextRole});
        QCOMPARE(inserted.count() + removed.count(), 0);

        // From [a, bc] to [bc, new]: one row goes, one comes, and "bc" moves up to row 0. A model
        // reset would leave both counts at zero.
        items.append(TodoItem::make());
        items.removeAt(0);
        model.setItems(items);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.data(model.index(0), TodoListModel::TextRole).toString(), QStringLiteral("bc"));
    }
};

int runChecklistTests(int argc, char** argv)
{
    ChecklistTest test;
    // qExec runs the private slots in turn and returns the number of failures, 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_checklist.moc"
