// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include "BlockDrag.h"
#include "StoreFile.h"

#include <QSignalSpy>

// Reordering dividers, pictures and checklist cards: the destination rule, live
// moves without a save, and what the drop (or a drag ending elsewhere) stores.
class DragDropTest : public QObject {
    Q_OBJECT

    // heading, body, divider, image, sticky
    static QList<Block> mixed()
    {
        return blocksOf(QStringLiteral("textLarge,textSmall,divider,image,sticky"));
    }

private Q_SLOTS:
    void destination_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("expected"); // -1: no move
        QTest::newRow("downwards lands after the target") << 2 << 4 << 5;
        QTest::newRow("upwards lands before the target") << 4 << 2 << 2;
        QTest::newRow("onto itself") << 3 << 3 << -1;
        QTest::newRow("unknown block") << -1 << 2 << -1;
    }

    void destination()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, expected);
        QCOMPARE(BlockDrag::destination(from, to).value_or(-1), expected);
    }

    void liveMoves_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<QList<int>>("entered"); // targets by their index at the start
        QTest::addColumn<QString>("expectedTypes");

        QTest::newRow("sticky up over the divider")
            << 4 << QList<int> {2} << "textLarge,textSmall,sticky,divider,image";
        QTest::newRow("divider down over the sticky")
            << 2 << QList<int> {4} << "textLarge,textSmall,image,sticky,divider";
        QTest::newRow("step by step") << 2 << QList<int> {3, 4} << "textLarge,textSmall,image,sticky,divider";
        QTest::newRow("back over its own place")
            << 2 << QList<int> {3, 2} << "textLarge,textSmall,image,divider,sticky";
        QTest::newRow("text blocks are no targets")
            << 4 << QList<int> {0, 1} << "textLarge,textSmall,divider,image,sticky";
    }

    void liveMoves()
    {
        QFETCH(int, dragged);
        QFETCH(QList<int>, entered);
        QFETCH(QString, expectedTypes);

        EditorFixture f(mixed());
        QList<QString> ids;
        for (int i = 0; i < 5; ++i)
            ids.append(f.id(i));
        const std::optional<Timestamp> stamped = f.document().updatedAt;
        f.clock += 10;

        f.editor->blockDrag()->start(ids[dragged]);
        QCOMPARE(f.editor->blockDrag()->draggingBlockID(), ids[dragged]);
        for (int target : entered) {
            // The view attaches drop targets to dividers, pictures and cards only.
            if (isTextKind(f.document().blocks[f.document().indexOfBlock(idFromText(ids[target]))].type))
                continue;
            f.editor->blockDrag()->enter(ids[target]);
        }
        QCOMPARE(f.types(), typeList(expectedTypes));
        QCOMPARE(f.editor->blocks()->blocks().size(), 5);
        QCOMPARE(f.document().updatedAt, stamped); // live moves stamp nothing

        QVERIFY(f.editor->blockDrag()->drop());
        QCOMPARE(f.editor->blockDrag()->draggingBlockID(), QString());
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(f.clock));
        QCOMPARE(f.types(), typeList(expectedTypes));
    }

    // A moved target slides under the still pointer and seems entered again; that
    // must not swing the block back and forth.
    void reenteringTheSameTargetMovesOnce()
    {
        EditorFixture f(mixed());
        f.editor->blockDrag()->start(f.id(4));
        const QString divider = f.id(2);
        f.editor->blockDrag()->enter(divider);
        f.editor->blockDrag()->enter(divider);
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,textSmall,sticky,divider,image")));
        // After passing over its own place, entering it again moves back.
        f.editor->blockDrag()->enter(f.id(2));
        f.editor->blockDrag()->enter(divider);
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,textSmall,divider,sticky,image")));
    }

    void storeKeepsTheOldOrderUntilTheDrop()
    {
        EditorFixture f(mixed());
        f.state->flushPendingSave();
        f.editor->blockDrag()->start(f.id(4));
        f.editor->blockDrag()->enter(f.id(2));
        QVERIFY(!f.state->hasPendingSave());
        StoreFile::LoadResult before = StoreFile::load(f.state->storePath());
        QCOMPARE(before.documents.first().blocks[2].type, BlockType::Divider);

        f.editor->blockDrag()->drop();
        f.state->flushPendingSave();
        StoreFile::LoadResult after = StoreFile::load(f.state->storePath());
        QCOMPARE(after.documents.first().blocks[2].type, BlockType::Sticky);
    }

    void textDroppedFromOutsideMovesNothingButIsAccepted()
    {
        EditorFixture f(mixed());
        f.clock += 3;
        QVERIFY(f.editor->blockDrag()->drop()); // no drag of ours in progress
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,textSmall,divider,image,sticky")));
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(f.clock));
    }

    void dragEndingElsewhereClearsAndKeepsTheOrder()
    {
        EditorFixture f(mixed());
        f.clock += 3;
        f.editor->blockDrag()->start(f.id(4));
        f.editor->blockDrag()->enter(f.id(3));
        f.editor->blockDrag()->end(); // released over a text block, say
        QCOMPARE(f.editor->blockDrag()->draggingBlockID(), QString());
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,textSmall,divider,sticky,image")));
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(f.clock));
        QVERIFY(f.state->hasPendingSave());

        // A drag that moved nothing writes nothing when it ends.
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->blockDrag()->start(f.id(2));
        f.editor->blockDrag()->end();
        QCOMPARE(changed.count(), 0);
    }

    void dropAfterTheDropEndedIsHarmless()
    {
        EditorFixture f(mixed());
        f.editor->blockDrag()->start(f.id(4));
        f.editor->blockDrag()->enter(f.id(2));
        QVERIFY(f.editor->blockDrag()->drop());
        f.editor->blockDrag()->end(); // the platform reports the end after the drop
        f.editor->blockDrag()->enter(f.id(4)); // no drag any more: nothing moves
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,textSmall,sticky,divider,image")));
    }
};

int runDragDropTests(int argc, char** argv)
{
    DragDropTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dragdrop.moc"
