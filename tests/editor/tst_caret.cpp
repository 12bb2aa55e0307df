// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include <QSignalSpy>

// The keyboard in the document: where Tab and Shift+Tab take the caret, where it
// goes back to after a menu or another region of the window, and where it goes
// when its block is deleted.
class CaretTest : public QObject {
    Q_OBJECT

    // Heading, body, a card of two items, a divider, a code block, a heading.
    static QList<Block> sampleBlocks()
    {
        Block card = makeBlock(BlockType::Sticky);
        card.todos = QList<TodoItem> {
            TodoItem::make(QStringLiteral("milk")), TodoItem::make(QStringLiteral("eggs"))};
        return {makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(BlockType::TextSmall, QStringLiteral("Body")), card, makeBlock(BlockType::Divider),
            makeBlock(BlockType::Code, QStringLiteral("x = 1")),
            makeBlock(BlockType::TextLarge, QStringLiteral("End"))};
    }

    // A place of the sample as "block index" or "block index/item index".
    static QString placeName(const EditorFixture& f, const QString& blockId, const QString& todoId)
    {
        for (int i = 0; i < f.document().blocks.size(); ++i) {
            if (f.id(i) != blockId)
                continue;
            if (todoId.isEmpty())
                return QString::number(i);
            const QList<TodoItem> todos = *f.block(i).todos;
            for (int j = 0; j < todos.size(); ++j) {
                if (idText(todos[j].id) == todoId)
                    return QStringLiteral("%1/%2").arg(i).arg(j);
            }
        }
        return QStringLiteral("?");
    }
    static QString todoIdAt(const EditorFixture& f, const QString& place)
    {
        const QStringList parts = place.split(u'/');
        return parts.size() < 2 ? QString()
                                : idText(f.block(parts[0].toInt()).todos->at(parts[1].toInt()).id);
    }

private Q_SLOTS:
    void tab_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("forward");
        // The place the caret moves to, with the caret there ("2/1 at 0"); "typed"
        // when the field types the tab itself; "leave forward" / "leave backward"
        // when the keyboard leaves the document.
        QTest::addColumn<QString>("outcome");

        QTest::newRow("heading goes on to the body") << "0" << true << "1 at 0";
        QTest::newRow("first heading back out of the document") << "0" << false << "leave backward";
        QTest::newRow("body types a tab") << "1" << true << "typed";
        QTest::newRow("body back out of the document") << "1" << false << "leave backward";
        QTest::newRow("code types a tab") << "4" << true << "typed";
        QTest::newRow("item to the next item") << "2/0" << true << "2/1 at 0";
        QTest::newRow("last item past the divider") << "2/1" << true << "4 at 0";
        QTest::newRow("first item back to the end of the body") << "2/0" << false << "1 at -1";
        QTest::newRow("heading back to the code") << "5" << false << "4 at -1";
        QTest::newRow("last heading out of the document") << "5" << true << "leave forward";
    }

    void tab()
    {
        QFETCH(QString, from);
        QFETCH(bool, forward);
        QFETCH(QString, outcome);
        EditorFixture f(sampleBlocks());
        EditorCaret* caret = f.editor->caret();
        QSignalSpy blockFocus(f.editor.get(), &EditorController::focusRequested);
        QSignalSpy todoFocus(f.editor.get(), &EditorController::todoFocusRequested);
        QSignalSpy leave(caret, &EditorCaret::leaveRequested);

        const bool used = caret->tab(f.id(from.split(u'/')[0].toInt()), todoIdAt(f, from), forward);

        QString got = QStringLiteral("typed");
        if (!leave.isEmpty()) {
            got = leave.first().at(0).toBool() ? QStringLiteral("leave forward")
                                               : QStringLiteral("leave backward");
        } else if (!blockFocus.isEmpty()) {
            got = QStringLiteral("%1 at %2")
                      .arg(placeName(f, blockFocus.first().at(0).toString(), {}))
                      .arg(blockFocus.first().at(1).toInt());
        } else if (!todoFocus.isEmpty()) {
            got = QStringLiteral("%1 at %2")
                      .arg(placeName(
                          f, todoFocus.first().at(0).toString(), todoFocus.first().at(1).toString()))
                      .arg(todoFocus.first().at(2).toInt());
        }
        QCOMPARE(got, outcome);
        QCOMPARE(used, outcome != u"typed");
        QCOMPARE(blockFocus.count() + todoFocus.count() + leave.count(), outcome == u"typed" ? 0 : 1);
    }

    void comingBackPutsTheCaretWhereItLeft()
    {
        EditorFixture f(sampleBlocks());
        EditorCaret* caret = f.editor->caret();
        QSignalSpy blockFocus(f.editor.get(), &EditorController::focusRequested);
        QSignalSpy todoFocus(f.editor.get(), &EditorController::todoFocusRequested);

        // Never in the document yet: the start of its first place.
        QVERIFY(caret->enter());
        QCOMPARE(blockFocus.takeFirst(), (QVariantList {f.id(0), 0}));

        caret->focusChanged(f.id(1), {}, true, 0);
        QCOMPARE(f.editor->focusedBlockID(), f.id(1));
        // A menu comes up over the field: it takes the keyboard, and gives it back.
        caret->focusChanged(f.id(1), {}, false, 3);
        QCOMPARE(f.editor->focusedBlockID(), QString());
        caret->giveBack();
        QCOMPARE(blockFocus.takeFirst(), (QVariantList {f.id(1), 3}));
        // While a field holds the keyboard, giving it back leaves the caret alone.
        caret->focusChanged(f.id(1), {}, true, 3);
        caret->giveBack();
        QVERIFY(blockFocus.isEmpty());

        // A checklist item is a place of its own.
        const QString eggs = idText(f.block(2).todos->at(1).id);
        caret->focusChanged(f.id(1), {}, false, 3);
        caret->focusChanged(f.id(2), eggs, true, 0);
        caret->focusChanged(f.id(2), eggs, false, 2);
        QVERIFY(caret->enter());
        QCOMPARE(todoFocus.takeFirst(), (QVariantList {f.id(2), eggs, 2}));

        // The item gone meanwhile: the first place again.
        f.editor->deleteTodo(f.id(2), eggs);
        QVERIFY(caret->enter());
        QCOMPARE(blockFocus.takeFirst(), (QVariantList {f.id(0), 0}));
    }

    void aDocumentWithoutPlacesTakesNoCaret()
    {
        EditorFixture f({makeBlock(BlockType::Divider), makeImage(false)});
        QSignalSpy blockFocus(f.editor.get(), &EditorController::focusRequested);
        QVERIFY(!f.editor->caret()->enter());
        QVERIFY(blockFocus.isEmpty());
    }

    void deletingTheCaretsBlock_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<int>("caretIn");
        QTest::addColumn<bool>("holding"); // the block's field has the keyboard, not a menu
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("caretTo"); // index after the deletion
        QTest::addColumn<int>("position");

        QTest::newRow("to the end of the block before")
            << "textLarge,textSmall,textSmall" << 1 << false << 1 << 0 << -1;
        QTest::newRow("from the field itself")
            << "textLarge,textSmall,textSmall" << 1 << true << 1 << 0 << -1;
        QTest::newRow("first block: to the start of the next")
            << "textLarge,divider,textSmall" << 0 << false << 0 << 1 << 0;
        QTest::newRow("another block: the caret stays")
            << "textLarge,textSmall,textSmall" << 2 << false << 1 << 1 << 4;
    }

    void deletingTheCaretsBlock()
    {
        QFETCH(QString, types);
        QFETCH(int, caretIn);
        QFETCH(bool, holding);
        QFETCH(int, deleted);
        QFETCH(int, caretTo);
        QFETCH(int, position);
        QList<Block> blocks;
        for (const QString& type : types.split(u','))
            blocks.append(makeBlock(*blockTypeFromString(type), QStringLiteral("text")));
        EditorFixture f(blocks);
        EditorCaret* caret = f.editor->caret();
        caret->focusChanged(f.id(caretIn), {}, true, 0);
        if (!holding)
            caret->focusChanged(f.id(caretIn), {}, false, 4);
        QSignalSpy blockFocus(f.editor.get(), &EditorController::focusRequested);

        f.editor->deleteBlock(f.id(deleted));
        QCOMPARE(int(f.document().blocks.size()), blocks.size() - 1);
        // A field of a block that goes must not keep the keys typed next.
        QCOMPARE(blockFocus.count(), holding ? 1 : 0);
        if (!holding)
            caret->giveBack();
        QCOMPARE(blockFocus.last(), (QVariantList {f.id(caretTo), position}));
    }
};

int runCaretTests(int argc, char** argv)
{
    CaretTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_caret.moc"
