// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the base of a merge from the versions lately read or written: the one
// most like theirs, of equally like ones the oldest; merged against it, edits made
// on both machines before they synced all survive, and a conflict copy of one of
// our own saves brings nothing back. The cheap comparison picks what a full one
// would, and the history stays bounded however long the user types.

#include "MergeBases.h"
#include "StateTestSupport.h"
#include "StoreCodec.h"
#include "StoreMerge.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace StateTestSupport;

namespace {

// One document: two text blocks (X, Y) and a checklist (items T1, T2).
QList<TovraDocument> startingList()
{
    TovraDocument document = TovraDocument::make(Space::work, 100);
    document.blocks[0].content = QStringLiteral("x0");
    document.blocks[1].content = QStringLiteral("y0");
    Block checklist = Block::make(BlockType::TextSmall);
    checklist.todos
        = QList<TodoItem>({TodoItem::make(QStringLiteral("t1")), TodoItem::make(QStringLiteral("t2"))});
    document.blocks.append(checklist);
    return {document};
}

// Edits like "X=text", "T1=text" or "T2.done" (ticks or unticks), each a change of
// the document's time too, as the editor makes them.
QList<TovraDocument> edited(QList<TovraDocument> documents, const QStringList& edits, Timestamp at)
{
    TovraDocument& document = documents[0];
    for (const QString& edit : edits) {
        const QString key = edit.section(QRegularExpression(QStringLiteral("[=.]")), 0, 0);
        const QString value = edit.section(QLatin1Char('='), 1);
        if (key == QLatin1String("X") || key == QLatin1String("Y")) {
            document.blocks[key == QLatin1String("X") ? 0 : 1].content = value;
        } else {
            TodoItem& item = (*document.blocks[2].todos)[key == QLatin1String("T1") ? 0 : 1];
            if (edit.endsWith(QLatin1String(".done")))
                item.done = !item.done;
            else
                item.text = value;
        }
        document.updatedAt = at;
    }
    return documents;
}

// What the user wrote, in order: block texts, and a checklist's items.
QStringList texts(const QList<TovraDocument>& documents)
{
    QStringList texts;
    for (const Block& block : documents.value(0).blocks) {
        if (!block.todos) {
            texts.append(block.content.toString());
            continue;
        }
        for (const TodoItem& item : *block.todos)
            texts.append(item.text + (item.done ? QStringLiteral(" [x]") : QString()));
    }
    return texts;
}

// As another machine's file reads: nothing shared with the lists in memory.
QList<TovraDocument> throughAFile(const QList<TovraDocument>& documents)
{
    return decodeDocuments(encodeDocuments(documents)).value();
}

} // namespace

class MergeBasesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editsOnBothMachinesSurvive_data();
    void editsOnBothMachinesSurvive();
    void cheapPickIsTheFullComparisons();
    void historyStaysBounded();
};

void MergeBasesTest::editsOnBothMachinesSurvive_data()
{
    QTest::addColumn<QList<QStringList>>("ourSaves");
    QTest::addColumn<int>("theirStart"); // 0: the common start, n: our n-th save
    QTest::addColumn<QStringList>("theirEdits");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<int>("conflicts");

    QTest::newRow("each side a block of its own, from the common start")
        << QList<QStringList>({{"X=ours"}}) << 0 << QStringList({"Y=theirs"})
        << QStringList({"ours", "theirs", "t1", "t2"}) << 0;
    QTest::newRow("the same block, from the common start: both kept")
        << QList<QStringList>({{"X=ours"}}) << 0 << QStringList({"X=theirs"})
        << QStringList({"ours", "theirs", "y0", "t1", "t2"}) << 1;
    QTest::newRow("several saves of ours, from the common start")
        << QList<QStringList>({{"X=ours"}, {"X=ours again"}, {"T1.done"}}) << 0 << QStringList({"Y=theirs"})
        << QStringList({"ours again", "theirs", "t1 [x]", "t2"}) << 0;
    QTest::newRow("from our last save")
        << QList<QStringList>({{"X=ours"}}) << 1 << QStringList({"Y=theirs", "T2.done"})
        << QStringList({"ours", "theirs", "t1", "t2 [x]"}) << 0;
    // Against the common start, their unchanged X would clash with our later edit.
    QTest::newRow("from an earlier save of ours, edited on since")
        << QList<QStringList>({{"X=ours"}, {"X=ours again"}}) << 1 << QStringList({"Y=theirs"})
        << QStringList({"ours again", "theirs", "t1", "t2"}) << 0;
    // The other machine went on writing in the block we wrote last: every version of
    // ours since the start is as unlike theirs, and theirs holds our text in it.
    QTest::newRow("going on in our block, from our last save")
        << QList<QStringList>({{"X=ours"}}) << 1 << QStringList({"X=ours and more"})
        << QStringList({"ours and more", "y0", "t1", "t2"}) << 0;
    QTest::newRow("going on in our block, from the last of several saves")
        << QList<QStringList>({{"X=o"}, {"X=ou"}, {"X=our"}}) << 3 << QStringList({"X=ours, then theirs"})
        << QStringList({"ours, then theirs", "y0", "t1", "t2"}) << 0;
    QTest::newRow("checklist items, from the common start")
        << QList<QStringList>({{"T1.done"}}) << 0 << QStringList({"T2=theirs"})
        << QStringList({"x0", "y0", "t1 [x]", "theirs"}) << 0;
    QTest::newRow("the same item, from the common start: both kept")
        << QList<QStringList>({{"T1=ours"}}) << 0 << QStringList({"T1=theirs"})
        << QStringList({"x0", "y0", "ours", "theirs", "t2"}) << 1;
    QTest::newRow("nothing of ours since the start") << QList<QStringList>() << 0 << QStringList({"X=theirs"})
                                                     << QStringList({"theirs", "y0", "t1", "t2"}) << 0;
}

void MergeBasesTest::editsOnBothMachinesSurvive()
{
    QFETCH(QList<QStringList>, ourSaves);
    QFETCH(int, theirStart);
    QFETCH(QStringList, theirEdits);
    QFETCH(QStringList, merged);
    QFETCH(int, conflicts);

    const QList<TovraDocument> start = startingList();
    MergeBases bases(start);
    QList<QList<TovraDocument>> versions {start};
    qint64 now = 0;
    for (const QStringList& save : std::as_const(ourSaves)) {
        versions.append(edited(versions.last(), save, Timestamp(200 + versions.size())));
        bases.wrote(versions.last(), now += 1000);
    }
    const QList<TovraDocument> ours = versions.last();
    const QList<TovraDocument> theirs = throughAFile(edited(versions[theirStart], theirEdits, 300));

    StoreMerge::Result result = StoreMerge::merge(bases.baseFor(theirs), ours, theirs);
    QCOMPARE(texts(result.documents), merged);
    QCOMPARE(result.conflicts.size(), conflicts);

    // The sync engine's conflict copy of our last save comes in after their version
    // was read and the merge saved: it matches that save, and brings nothing back.
    bases.read(theirs);
    bases.wrote(result.documents, now += 1000);
    const QList<TovraDocument> copy = throughAFile(ours);
    const StoreMerge::Result again = StoreMerge::merge(bases.baseFor(copy), result.documents, copy);
    QVERIFY(!again.tookTheirs);
    QCOMPARE(texts(again.documents), merged);
}

void MergeBasesTest::cheapPickIsTheFullComparisons()
{
    // A history of saves that edit, add and delete documents and blocks; theirs
    // descends from one of them, with edits of its own (some of the same records).
    // The pick must be what comparing every version in full gives: the most alike,
    // and of equally alike ones the oldest.
    QRandomGenerator random(29);
    QList<TovraDocument> list;
    for (int i = 0; i < 12; ++i) {
        TovraDocument document = TovraDocument::make(Space::work, 100 + i);
        for (int b = 0; b < (i == 0 ? 40 : 3); ++b) {
            Block block = Block::make(BlockType::TextSmall);
            block.content = QStringLiteral("block %1.%2").arg(i).arg(b);
            if (b == 1)
                block.todos = QList<TodoItem>({TodoItem::make(QStringLiteral("item"))});
            document.blocks.append(block);
        }
        list.append(document);
    }
    const auto editSomething = [&random](QList<TovraDocument>& documents, const QString& text) {
        const int action = random.bounded(10);
        if (action == 0 || documents.size() < 3) {
            documents.insert(random.bounded(documents.size() + 1), TovraDocument::make(Space::work, 500));
            return;
        }
        TovraDocument& document = documents[random.bounded(documents.size())];
        if (action == 1) {
            documents.removeAt(random.bounded(documents.size()));
        } else if (action == 2 && document.blocks.size() > 2) {
            document.blocks.removeAt(random.bounded(document.blocks.size()));
        } else if (action == 3) {
            document.isPinned = !document.isPinned.value_or(false);
        } else if (action == 4 && document.blocks.size() > 1 && document.blocks[1].todos
            && !document.blocks[1].todos->isEmpty()) {
            (*document.blocks[1].todos)[0].done = !(*document.blocks[1].todos)[0].done;
        } else {
            document.blocks[random.bounded(document.blocks.size())].content = text;
        }
    };

    MergeBases bases(list);
    QList<QList<TovraDocument>> history {list};
    for (int save = 0; save < 60; ++save) {
        // Some versions come back from another machine, read from its file: one
        // equal to an older one makes ties.
        if (save % 7 == 6) {
            list = throughAFile(history[random.bounded(history.size())]);
            bases.read(list);
            // Sharing the latest's records changed nothing in it.
            QCOMPARE(encodeDocuments(bases.versions().last()), encodeDocuments(list));
        } else {
            editSomething(list, QStringLiteral("save %1").arg(save % 5));
            bases.wrote(list, save * 1000);
        }
        history.append(list);
    }

    for (int round = 0; round < 40; ++round) {
        QList<TovraDocument> theirs = history[random.bounded(history.size())];
        for (int edit = random.bounded(4); edit > 0; --edit)
            editSomething(theirs, QStringLiteral("save %1").arg(random.bounded(5)));
        theirs = throughAFile(theirs);

        const QList<QList<TovraDocument>> versions = bases.versions();
        qsizetype best = -1;
        qsizetype bestLikeness = -1;
        for (qsizetype i = 0; i < versions.size(); ++i) {
            const qsizetype likeness = MergeBases::likeness(versions[i], theirs);
            if (likeness > bestLikeness) {
                best = i;
                bestLikeness = likeness;
            }
        }
        // Of the equally like ones, the newest that theirs holds all of, else the oldest.
        for (qsizetype i = versions.size() - 1; i > best; --i) {
            if (MergeBases::likeness(versions[i], theirs) == bestLikeness
                && MergeBases::heldBy(theirs, versions[i])) {
                best = i;
                break;
            }
        }
        const QList<TovraDocument> base = bases.baseFor(theirs);
        QCOMPARE(MergeBases::likeness(base, theirs), bestLikeness);
        QCOMPARE(base.constData(), versions[best].constData());
    }
}

void MergeBasesTest::historyStaysBounded()
{
    // Hours of typing, a save every 2 seconds, and another machine's version every
    // 30 saves: the history holds at most its bound, keeps the list loaded at start,
    // and still reaches back into the first hour.
    QList<TovraDocument> list = startingList();
    MergeBases bases(list);
    constexpr int saves = 8 * 1800;
    constexpr qint64 everyMs = 2000;
    for (int save = 1; save <= saves; ++save) {
        list = edited(list, {QStringLiteral("X=save %1").arg(save)}, Timestamp(save));
        bases.wrote(list, save * everyMs);
        if (save % 30 == 0)
            bases.read(throughAFile(list));
        QVERIFY(bases.versions().size() <= MergeBases::maxVersions);
    }
    const QList<QList<TovraDocument>> versions = bases.versions();
    QCOMPARE(texts(versions.first()).first(), QStringLiteral("x0"));
    const QStringList second = texts(versions[1]);
    QVERIFY2(second.first().section(QLatin1Char(' '), 1).toInt() < 1800, qPrintable(second.first()));
    QCOMPARE(texts(versions.last()).first(), QStringLiteral("save %1").arg(saves));
    // The recent saves are all there, one after another.
    const QString lastButOne = QStringLiteral("save %1").arg(saves - 1);
    QVERIFY(std::any_of(versions.cbegin(), versions.cend(),
        [&](const QList<TovraDocument>& version) { return texts(version).first() == lastButOne; }));
}

int runMergeBasesTests(int argc, char** argv)
{
    MergeBasesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mergebases.moc"
