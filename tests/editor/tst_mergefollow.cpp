// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "BlockListModel.h"
#include "EditHistory.h"
#include "MergeMarks.h"
#include "StoreCodec.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

// The editor follows another machine's version of its document, which comes in as a
// whole record without a hint of what changed: the rows follow by id with the fewest
// row signals, the block with the caret hears nothing when theirs left it alone, and
// the pair of blocks both sides changed is marked until the user edits one of them.
class MergeFollowTest : public QObject {
    Q_OBJECT

    // The open document with these edits of theirs merged in, each "change N",
    // "insert N", "remove N", "move FROM TO" or "conflict N" (theirs right after N).
    static QList<StoreMerge::Conflict> adopt(EditorFixture& f, const QStringList& edits)
    {
        TovraDocument merged = f.document();
        QList<StoreMerge::Conflict> conflicts;
        for (const QString& edit : edits) {
            const QStringList words = edit.split(u' ');
            const int n = words.value(1).toInt();
            if (words[0] == u"change") {
                merged.blocks[n].content = QStringLiteral("theirs");
            } else if (words[0] == u"insert") {
                merged.blocks.insert(n, makeBlock(BlockType::Quote, QStringLiteral("new of theirs")));
            } else if (words[0] == u"remove") {
                merged.blocks.removeAt(n);
            } else if (words[0] == u"move") {
                merged.blocks.move(n, words.value(2).toInt());
            } else if (words[0] == u"conflict") {
                merged.blocks.insert(n + 1, makeBlock(BlockType::TextSmall, QStringLiteral("their version")));
                conflicts.append({merged.id, merged.blocks[n].id, merged.blocks[n + 1].id});
            }
        }
        merged.updatedAt = 777;
        QList<TovraDocument> documents = f.state->documents();
        documents[f.state->indexOfDocument(merged.id)] = merged;
        f.state->adoptMergedDocuments(documents, conflicts);
        return conflicts;
    }

    static QList<QUuid> rowIds(const BlockListModel& model)
    {
        QList<QUuid> ids;
        for (const Block& block : model.blocks())
            ids.append(block.id);
        return ids;
    }

    static QList<Block> paragraphs(int count)
    {
        QList<Block> blocks {makeBlock(BlockType::TextLarge, QStringLiteral("Title"))};
        for (int i = 1; i < count; ++i)
            blocks.append(makeBlock(BlockType::TextSmall, QStringLiteral("paragraph %1").arg(i)));
        return blocks;
    }

    static MergeMarks::Mark markAt(BlockListModel* model, int row)
    {
        return MergeMarks::Mark(model->data(model->index(row), BlockListModel::MergeMarkRole).toInt());
    }

private Q_SLOTS:
    void rowsFollowAMergedRecord_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("counts"); // inserts, removes, moves, changes

        QTest::newRow("one block changed") << QStringList {"change 6"} << "0,0,0,1";
        QTest::newRow("inserted above the caret") << QStringList {"insert 1"} << "1,0,0,0";
        QTest::newRow("removed above the caret") << QStringList {"remove 1"} << "0,1,0,0";
        QTest::newRow("moved across the caret") << QStringList {"move 6 1"} << "0,0,1,0";
        QTest::newRow("a conflict beside the caret") << QStringList {"conflict 3"} << "1,0,0,0";
        QTest::newRow("all at once") << QStringList {"change 7", "remove 5", "insert 1", "move 6 2",
            "conflict 3"} << "2,1,1,1";
        QTest::newRow("another document changed") << QStringList {} << "0,0,0,0";
    }

    void rowsFollowAMergedRecord()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, counts);

        EditorFixture f(paragraphs(8));
        BlockListModel* model = f.editor->blocks();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The caret is in paragraph 3, which theirs left alone.
        const QUuid typed = f.block(3).id;
        f.editor->focusBlock(idText(typed), 4);
        // Another document, which theirs may change instead.
        const QUuid open = f.documentId;
        f.state->createDocument(Space::work);
        f.state->openDocumentWithId(open);
        if (edits.isEmpty()) {
            QList<TovraDocument> documents = f.state->documents();
            documents.last().blocks[1].content = QStringLiteral("theirs elsewhere");
            f.state->adoptMergedDocuments(documents, {});
        }

        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QList<QUuid> changedIds;
        connect(model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex& first) { changedIds.append(model->blocks()[first.row()].id); });

        if (!edits.isEmpty())
            adopt(f, edits);

        QCOMPARE(reset.count(), 0);
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(inserted.count())
                     .arg(removed.count())
                     .arg(moved.count())
                     .arg(changed.count() - (edits.join(u' ').contains(u"conflict") ? 2 : 0)),
            counts);
        QCOMPARE(rowIds(*model), documentIds(f.document().blocks));
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->data(model->index(row), BlockListModel::ContentRole).toString(),
                f.document().blocks[row].content.toString());
        // The caret's block was neither reassigned nor marked changed: its field keeps
        // its text, caret and composition. A conflict beside it only marks it.
        QVERIFY(!changedIds.contains(typed) || edits.join(u' ').contains(u"conflict 3"));
        QCOMPARE(f.editor->focusedBlockID(), idText(typed));
        QCOMPARE(
            f.document().updatedAt, edits.isEmpty() ? f.document().updatedAt : std::optional<Timestamp>(777));
    }

    void conflictsStayMarkedUntilEdited_data()
    {
        QTest::addColumn<int>("edited"); // 0: ours, 1: theirs
        QTest::addColumn<bool>("deleted"); // the edit deletes the block
        QTest::newRow("typing in ours") << 0 << false;
        QTest::newRow("typing in theirs") << 1 << false;
        QTest::newRow("theirs deleted") << 1 << true;
    }

    void conflictsStayMarkedUntilEdited()
    {
        QFETCH(int, edited);
        QFETCH(bool, deleted);

        EditorFixture f(paragraphs(6));
        BlockListModel* model = f.editor->blocks();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<StoreMerge::Conflict> conflicts = adopt(f, {"conflict 2", "conflict 5"});
        // Rows: 2 ours, 3 theirs, 4, 5 ours, 6 theirs.
        QCOMPARE(markAt(model, 2), MergeMarks::Mark::Ours);
        QCOMPARE(markAt(model, 3), MergeMarks::Mark::Theirs);
        QCOMPARE(markAt(model, 4), MergeMarks::Mark::None);
        QCOMPARE(markAt(model, 5), MergeMarks::Mark::Ours);
        QCOMPARE(markAt(model, 6), MergeMarks::Mark::Theirs);
        QCOMPARE(MergeMarks::of(f.state.get())->conflicts(), conflicts);

        // The marks outlive the editor: opened again, the document shows them.
        f.editor = std::make_unique<EditorController>(f.state.get(), f.documentId);
        model = f.editor->blocks();
        QCOMPARE(markAt(model, 3), MergeMarks::Mark::Theirs);

        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // An edit elsewhere in the document keeps them.
        f.editor->handleTextChange(f.id(4), QStringLiteral("elsewhere"));
        QCOMPARE(markAt(model, 2), MergeMarks::Mark::Ours);
        QCOMPARE(markAt(model, 3), MergeMarks::Mark::Theirs);

        const QString target = f.id(2 + edited);
        if (deleted)
            f.editor->deleteBlock(target);
        else
            f.editor->handleTextChange(target, QStringLiteral("edited"));
        QCOMPARE(markAt(model, 2), MergeMarks::Mark::None);
        QCOMPARE(markAt(model, 3), MergeMarks::Mark::None);
        // The other pair stays, and the rows that lost their marks said so.
        const int pairRow = deleted ? 4 : 5;
        QCOMPARE(markAt(model, pairRow), MergeMarks::Mark::Ours);
        QCOMPARE(markAt(model, pairRow + 1), MergeMarks::Mark::Theirs);
        QCOMPARE(MergeMarks::of(f.state.get())->conflicts(), QList<StoreMerge::Conflict> {conflicts[1]});
        bool toldMark = false;
        for (const QList<QVariant>& arguments : changed)
            toldMark = toldMark
                || arguments.at(2).value<QList<int>>() == QList<int> {BlockListModel::MergeMarkRole};
        QVERIFY(toldMark);

        // Nothing of it is stored, and a document that goes takes its marks along.
        QVERIFY(!encodeDocuments(f.state->documents()).contains("mergeMark"));
        f.state->permanentlyDeleteDocument(f.document());
        QVERIFY(MergeMarks::of(f.state.get())->conflicts().isEmpty());
    }

    // Another machine's changes are no step to undo, and no earlier step may take
    // them back: undo goes on from what the merge left.
    void aMergeIsNoStepToUndo()
    {
        EditorFixture f(paragraphs(5));
        EditHistory* history = f.editor->history();
        QVERIFY(history);
        f.editor->handleTextChange(f.id(1), QStringLiteral("typed before"));
        QVERIFY(history->canUndo());

        adopt(f, {"change 3"});
        QVERIFY(!history->canUndo());
        QVERIFY(!history->undo());
        QCOMPARE(f.block(1).content.toString(), QStringLiteral("typed before"));

        f.clock += 5000; // a new typing step
        f.editor->handleTextChange(f.id(2), QStringLiteral("typed after"));
        QVERIFY(history->undo());
        QCOMPARE(f.block(2).content.toString(), QStringLiteral("paragraph 2"));
        QCOMPARE(f.block(3).content.toString(), QStringLiteral("theirs"));
        QCOMPARE(f.block(1).content.toString(), QStringLiteral("typed before"));
        QVERIFY(!history->canUndo());
    }

private:
    static QList<QUuid> documentIds(const QList<Block>& blocks)
    {
        QList<QUuid> ids;
        for (const Block& block : blocks)
            ids.append(block.id);
        return ids;
    }
};

int runMergeFollowTests(int argc, char** argv)
{
    MergeFollowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mergefollow.moc"
