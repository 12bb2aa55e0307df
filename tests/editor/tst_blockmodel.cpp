// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "BlockListModel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>

// The block rows follow each new document copy with minimal row changes, never
// a reset, and the rows always match the document.
class BlockModelTest : public QObject {
    Q_OBJECT

    struct Spies {
        // The spies count from construction on, so build this after the model has its first rows;
        // filling the model is then not counted as an edit.
        explicit Spies(QAbstractItemModel* model)
            : reset(model, &QAbstractItemModel::modelReset)
            , inserted(model, &QAbstractItemModel::rowsInserted)
            , removed(model, &QAbstractItemModel::rowsRemoved)
            , moved(model, &QAbstractItemModel::rowsMoved)
            , changed(model, &QAbstractItemModel::dataChanged)
        {
        }
        void clear()
        {
            for (QSignalSpy* spy : {&reset, &inserted, &removed, &moved, &changed})
                spy->clear();
        }
        // "inserts,removes,moves,changes"
        [[nodiscard]] QString counts() const
        {
            // Resets are left out of the text and checked apart. One keystroke reads "0,0,0,1", a
            // split "1,0,0,0".
            return QStringLiteral("%1,%2,%3,%4")
                .arg(inserted.count())
                .arg(removed.count())
                .arg(moved.count())
                .arg(changed.count());
        }
        QSignalSpy reset, inserted, removed, moved, changed;
    };

    // Reads the ids back through the model's role, as a view would, so that comparing with
    // documentIds checks row count, order and identity in one go.
    static QList<QUuid> modelIds(const BlockListModel& model)
    {
        QList<QUuid> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids.append(idFromText(model.data(model.index(row), BlockListModel::BlockIdRole).toString()));
        return ids;
    }

    static QList<QUuid> documentIds(const QList<Block>& blocks)
    {
        QList<QUuid> ids;
        for (const Block& block : blocks)
            ids.append(block.id);
        return ids;
    }

private Q_SLOTS:
    void editsBecomeMinimalRowChanges()
    {
        // Rows at the start: 0 heading "T", 1 empty body, 2 divider, 3 image, 4 sticky. The steps
        // below build on each other, so their indexes depend on this order and on the edits before
        // them.
        EditorFixture f(
            {makeBlock(BlockType::TextLarge, QStringLiteral("T")), makeBlock(BlockType::TextSmall),
                makeBlock(BlockType::Divider), makeImage(true), makeBlock(BlockType::Sticky)});
        BlockListModel* model = f.editor->blocks();
        // Checks the model's own consistency at each row signal and reports a breach as a test
        // failure. It has to exist before the edits it should watch.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(model);

        // A keystroke: one row, one role.
        f.editor->handleTextChange(f.id(1), QStringLiteral("a"));
        QCOMPARE(spies.counts(), QStringLiteral("0,0,0,1"));
        QCOMPARE(spies.changed.first().at(0).toModelIndex().row(), 1);
        // Argument 2 of dataChanged is the list of changed roles. An empty list would mean that
        // any role may have changed, so the exact list matters.
        QCOMPARE(spies.changed.first().at(2).value<QList<int>>(), QList<int> {BlockListModel::ContentRole});

        spies.clear();
        f.editor->handleTextChange(f.id(1), QStringLiteral("a\nb"), 2); // split: "a" stays, "b" is new
        // Row 1 held "a" before the split and holds "a" after it, so it reports no change and the
        // new row at 2 is the whole difference.
        QCOMPARE(spies.counts(), QStringLiteral("1,0,0,0"));
        QCOMPARE(spies.inserted.first().at(1).toInt(), 2);

        spies.clear();
        // Emptying the block first is one change of content. The shortcut then finds empty content
        // and leaves it empty, so its own signal lists the type alone; that makes two changes in
        // all.
        f.editor->handleTextChange(f.id(2), QStringLiteral(""));
        f.editor->handleTextChange(f.id(2), QStringLiteral("# ")); // shortcut: type and content of one row
        QCOMPARE(spies.counts(), QStringLiteral("0,0,0,2"));
        QCOMPARE(
            spies.changed.last().at(2).value<QList<int>>(), (QList<int> {BlockListModel::BlockTypeRole}));

        spies.clear();
        // The split had made six rows. Deleting its second half brings back five, with the sticky
        // at 4 again for the drag below.
        f.editor->deleteBlock(f.id(2));
        QCOMPARE(spies.counts(), QStringLiteral("0,1,0,0"));

        spies.clear();
        f.editor->blockDrag()->start(f.id(4)); // sticky up over the divider
        // Entering the divider is enough to move the sticky from 4 to 2; no drop is needed. The
        // rows it passes shift without signals of their own.
        f.editor->blockDrag()->enter(f.id(2));
        QCOMPARE(spies.counts(), QStringLiteral("0,0,1,0"));

        spies.clear();
        f.editor->addBlock(BlockType::Quote);
        QCOMPARE(spies.counts(), QStringLiteral("1,0,0,0"));

        QCOMPARE(spies.reset.count(), 0);
        QCOMPARE(modelIds(*model), documentIds(f.document().blocks));
    }

    void bannerRowsMoveInsteadOfRebuilding()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::TextSmall), makeImage(true)});
        BlockListModel* model = f.editor->blocks();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(model);
        // Taken before the switch, because the image's index changes from 2 to 0 while its id
        // stays.
        const QString image = f.id(2);
        f.editor->toggleFullWidth(image); // heading removed, image moved to the top
        // From heading, body, image: removing the heading leaves body, image; one move gives
        // image, body; and one data change carries the full width flag.
        QCOMPARE(spies.counts(), QStringLiteral("0,1,1,1"));
        QCOMPARE(modelIds(*model), documentIds(f.document().blocks));
        QVERIFY(model->data(model->index(0), BlockListModel::IsFullWidthRole).toBool());
        f.editor->toggleFullWidth(image); // heading back on top
        QCOMPARE(modelIds(*model), documentIds(f.document().blocks));
        QCOMPARE(spies.reset.count(), 0);
    }

    void rolesReadTheBlock()
    {
        Block sticky = Block::make(BlockType::Sticky);
        // The list of to-dos is optional in a block, so the sticky is given one explicitly for the
        // role to return.
        sticky.todos = QList<TodoItem> {TodoItem::make(QStringLiteral("milk"))};
        Block banner = makeImage(true, true);
        banner.bannerTitle = QStringLiteral("Trip");
        EditorFixture f({banner, sticky});
        BlockListModel* model = f.editor->blocks();
        const QModelIndex first = model->index(0);
        QCOMPARE(model->data(first, BlockListModel::BlockTypeRole).value<BlockType>(), BlockType::Image);
        // An id travels as text without braces: 32 hex digits and 4 hyphens make 36 characters.
        QCOMPARE(model->data(first, BlockListModel::BlockIdRole).toString().size(), 36);
        QVERIFY(model->data(first, BlockListModel::HasImageDataRole).toBool());
        QCOMPARE(model->data(first, BlockListModel::BannerTitleRole).toString(), QStringLiteral("Trip"));
        const auto todos = model->data(model->index(1), BlockListModel::TodosRole).value<QList<TodoItem>>();
        QCOMPARE(todos.size(), 1);
        QCOMPARE(todos.first().text, QStringLiteral("milk"));

        // New picture bytes bump the revision a picture view watches.
        const int revision = model->data(first, BlockListModel::ImageRevisionRole).toInt();
        // The bytes need not be a picture for the revision to rise. The index taken above stays
        // usable, since this edit neither adds, removes nor moves rows.
        f.setImageBytes(0, QByteArrayLiteral("other bytes"));
        QCOMPARE(model->data(first, BlockListModel::ImageRevisionRole).toInt(), revision + 1);
    }

    // Random edits of every kind: the rows always end up as the list, under the tester.
    void randomChangesKeepRowsInStep()
    {
        // A model without an editor, fed directly, so that list changes no editor gesture would
        // make can be tried as well.
        BlockListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // A fixed seed gives the same edits in each run, so a failure can be repeated.
        QRandomGenerator random(20240601);
        QList<Block> blocks;
        for (int i = 0; i < 12; ++i)
            blocks.append(makeBlock(BlockType::TextSmall, QString::number(i)));
        model.setBlocks(blocks);

        for (int round = 0; round < 400; ++round) {
            // One to four edits are gathered before the model sees the list, so it must work out
            // mixed changes at once, such as a removal together with a move.
            const int edits = 1 + random.bounded(4);
            for (int e = 0; e < edits; ++e) {
                // Read again for each edit, since an earlier one in the same round may have
                // changed it.
                const int size = int(blocks.size());
                switch (random.bounded(5)) {
                case 0:
                    // The bound is size + 1 so that a block can also go at the end. With an empty
                    // list it is 1, which gives index 0.
                    blocks.insert(
                        random.bounded(size + 1), makeBlock(BlockType::Quote, QStringLiteral("new")));
                    break;
                case 1:
                    // Removals can empty the list, and a random index needs at least one block to
                    // choose from.
                    if (size > 0)
                        blocks.removeAt(random.bounded(size));
                    break;
                case 2:
                    // Both indexes may come out equal; the move then changes nothing.
                    if (size > 1)
                        blocks.move(random.bounded(size), random.bounded(size));
                    break;
                case 3:
                    if (size > 0) {
                        Block& block = blocks[random.bounded(size)];
                        block.content = block.content.toString() + u'x';
                    }
                    break;
                default:
                    // A block that is already code stays as it is, which tries an edit without
                    // effect.
                    if (size > 0)
                        blocks[random.bounded(size)].type = BlockType::Code;
                }
            }
            model.setBlocks(blocks);
            QCOMPARE(modelIds(model), documentIds(blocks));
            // The ids matched, so the row count equals the list's size and blocks[row] is in
            // range. Content and type are compared too, as right ids could still hide a change
            // that was not passed on.
            for (int row = 0; row < model.rowCount(); ++row) {
                QCOMPARE(model.data(model.index(row), BlockListModel::ContentRole).toString(),
                    blocks[row].content);
                QCOMPARE(model.data(model.index(row), BlockListModel::BlockTypeRole).value<BlockType>(),
                    blocks[row].type);
            }
        }
        // The spy was attached before the first fill, so even going from no rows to twelve must
        // work without a reset.
        QCOMPARE(reset.count(), 0);
    }

    void singleMovesTakeOneMove_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("down by many") << 1 << 8;
        QTest::newRow("up by many") << 8 << 1;
        QTest::newRow("neighbours") << 4 << 5;
        QTest::newRow("to the end") << 0 << 9;
    }

    void singleMovesTakeOneMove()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        BlockListModel model;
        // Ten blocks alike in type and content: what tells them apart is the id, so a match by
        // content could not find the move.
        QList<Block> blocks = blocksOf(QStringLiteral(
            "divider,divider,divider,divider,divider,divider,divider,divider,divider,divider"));
        model.setBlocks(blocks);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        // Moving 1 to 8 shifts the blocks at 2 to 8 up by one. That must come out as one long
        // move, not as seven short ones.
        blocks.move(from, to);
        model.setBlocks(blocks);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(modelIds(model), documentIds(blocks));
    }
};

int runBlockModelTests(int argc, char** argv)
{
    BlockModelTest test;
    // Runs the private slots as tests, once per data row where a _data slot exists. The result is
    // 0 when nothing failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_blockmodel.moc"
