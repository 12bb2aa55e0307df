#include "EditHistory.h"
#include "EditorTestSupport.h"
#include "TaskListModel.h"

#include <QSignalSpy>

#include <functional>

using Operation = std::function<void(EditorFixture&)>;
Q_DECLARE_METATYPE(Operation)

namespace {
// Everything a block holds, so two versions compare as text and a failure shows
// what differs.
QString describe(const QList<Block>& blocks)
{
    QStringList lines;
    for (const Block& block : blocks) {
        QString line = QStringLiteral("%1 %2 \"%3\"")
                           .arg(idText(block.id), blockTypeString(block.type), block.content.toString());
        if (block.imageData)
            line += QStringLiteral(" picture:%1").arg(qHash(block.imageData->base64()));
        if (block.isFullWidth)
            line += QStringLiteral(" fullWidth:%1").arg(*block.isFullWidth);
        if (block.bannerTitle)
            line += QStringLiteral(" title:\"%1\"").arg(*block.bannerTitle);
        if (block.todos) {
            line += QStringLiteral(" todos:");
            for (const TodoItem& item : *block.todos)
                line += QStringLiteral("[%1 %2 \"%3\"]")
                            .arg(idText(item.id), item.done ? QStringLiteral("x") : QStringLiteral("-"),
                                item.text);
        }
        lines.append(line);
    }
    return lines.join(u'\n');
}

Block pictureBlock(const QByteArray& bytes)
{
    Block block = Block::make(BlockType::Image);
    block.imageData = ImageData::fromBytes(bytes);
    return block;
}

// Heading, body, divider, picture, checklist of two, body, empty body, empty image.
QList<Block> richDocument()
{
    Block sticky = Block::make(BlockType::Sticky);
    TodoItem first = TodoItem::make(QStringLiteral("Buy milk"));
    TodoItem second = TodoItem::make(QStringLiteral("Call back"));
    second.done = true;
    sticky.todos = QList<TodoItem> {first, second};
    return {makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
        makeBlock(BlockType::TextSmall, QStringLiteral("Hello")), makeBlock(BlockType::Divider),
        pictureBlock(QByteArrayLiteral("a picture")), sticky,
        makeBlock(BlockType::TextSmall, QStringLiteral("End")), makeBlock(BlockType::TextSmall),
        makeImage(false)};
}

QString todoId(const EditorFixture& f, int block, int item)
{
    return idText(f.block(block).todos->at(item).id);
}

// A history whose clock the test moves.
struct HistoryFixture : EditorFixture {
    qint64 ms = 0;
    EditHistory* history;

    explicit HistoryFixture(const QList<Block>& blocks, DocumentHistory::Limits limits = {})
        : EditorFixture(blocks)
        , history(EditHistory::of(state.get()))
    {
        history->setLimits(limits);
        history->setClock([this] { return ms; });
    }
    [[nodiscard]] const DocumentHistory& steps() const { return *history->historyOf(documentId); }
    [[nodiscard]] QString blocksText() const { return describe(document().blocks); }
    void type(int index, const QString& text, qint64 at)
    {
        ms = at;
        editor->handleTextChange(id(index), text, int(text.size()));
    }
};
}

// Undo and redo of every kind of change, typing grouped into steps, the typed
// shortcuts, where the caret goes, what a restored picture shares and the bound.
class HistoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKindOfChange_data()
    {
        QTest::addColumn<Operation>("operation");
        const auto row = [](const char* name, Operation operation) { QTest::newRow(name) << operation; };
        row("typing",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hello there")); });
        row("return splits",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hel\nlo"), 4); });
        row("backspace merges", [](EditorFixture& f) { QVERIFY(f.editor->removeEmptyBlock(f.id(6))); });
        row("add block", [](EditorFixture& f) { f.editor->addBlock(BlockType::Quote); });
        row("delete text block", [](EditorFixture& f) { f.editor->deleteBlock(f.id(1)); });
        row("delete picture", [](EditorFixture& f) { f.editor->deleteBlock(f.id(3)); });
        row("delete checklist", [](EditorFixture& f) { f.editor->deleteBlock(f.id(4)); });
        row("drag over two blocks", [](EditorFixture& f) {
            const QString sticky = f.id(4);
            f.editor->blockDrag()->start(sticky);
            f.editor->blockDrag()->enter(f.id(3));
            f.editor->blockDrag()->enter(f.id(2));
            QVERIFY(f.editor->blockDrag()->drop());
            f.editor->blockDrag()->end();
            QCOMPARE(f.block(2).id, idFromText(sticky));
        });
        row("banner", [](EditorFixture& f) { f.editor->toggleFullWidth(f.id(3)); });
        row("picture import", [](EditorFixture& f) {
            f.editor->pictureImport()->request(f.id(7));
            f.editor->pictureImport()->importBytes(QByteArrayLiteral("another picture"));
        });
        row("banner title",
            [](EditorFixture& f) { f.editor->setBannerTitle(f.id(3), QStringLiteral("Summer")); });
        row("add item", [](EditorFixture& f) { f.editor->addTodo(f.id(4)); });
        row("tick item", [](EditorFixture& f) { f.editor->toggleTodo(f.id(4), todoId(f, 4, 0)); });
        row("edit item", [](EditorFixture& f) {
            f.editor->setTodoText(f.id(4), todoId(f, 4, 0), QStringLiteral("Buy oat milk"));
        });
        row("delete item", [](EditorFixture& f) { f.editor->deleteTodo(f.id(4), todoId(f, 4, 1)); });
        row("tick in the tasks panel", [](EditorFixture& f) {
            TaskListModel tasks(f.state.get());
            tasks.toggleTodo(idText(f.documentId), f.id(4), todoId(f, 4, 0));
        });
    }

    void everyKindOfChange()
    {
        QFETCH(Operation, operation);
        HistoryFixture f(richDocument());
        const QString before = f.blocksText();
        QVERIFY(!f.history->canUndo());

        operation(f);
        const QString after = f.blocksText();
        QVERIFY(after != before);
        QCOMPARE(f.steps().undoCount(), 1);
        QVERIFY(f.history->canUndo() && !f.history->canRedo());

        // Undo is stored like any change: stamped and saved after the debounce.
        f.clock = 2000;
        QVERIFY(f.history->undo());
        QCOMPARE(f.blocksText(), before);
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(2000));
        QVERIFY(f.state->hasPendingSave());
        QVERIFY(!f.history->canUndo() && f.history->canRedo());

        QVERIFY(f.history->redo());
        QCOMPARE(f.blocksText(), after);
        QVERIFY(f.history->undo());
        QCOMPARE(f.blocksText(), before);

        // A new change drops what could have been redone.
        f.type(5, QStringLiteral("End."), 5000);
        QVERIFY(!f.history->canRedo());
        QVERIFY(!f.history->redo());
        QCOMPARE(f.steps().undoCount(), 1);
        QVERIFY(f.history->undo());
        QCOMPARE(f.blocksText(), before);
    }

    void typingSteps_data()
    {
        // Commands: "type <block> <text> <ms>", "return <block> <text> <ms>" (a split
        // with the caret after the line break), "caret <block>".
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("afterEachUndo"); // the three blocks' texts
        QTest::newRow("a burst of keys is one step") << QStringList {"type 1 H 0", "type 1 He 300",
            "type 1 Hel 600", "type 1 Hell 900", "type 1 Hello 1200"}
                                                     << QStringList {"T||"};
        QTest::newRow("a pause ends a step") << QStringList {"type 1 H 0", "type 1 Hel 500",
            "type 1 Hello 1600"} << QStringList {"T|Hel|", "T||"};
        QTest::newRow("another block is another step")
            << QStringList {"type 1 a 0", "type 2 b 100", "type 2 bc 200"} << QStringList {"T|a|", "T||"};
        QTest::newRow("the caret in another block ends a step") << QStringList {
            "type 1 a 0", "caret 2", "caret 1", "type 1 ab 200"} << QStringList {"T|a|", "T||"};
        QTest::newRow("return ends a step and is one") << QStringList {"type 1 foo 0", "return 1 foo\n 100",
            "type 2 bar 200"} << QStringList {"T|foo||", "T|foo|", "T||"};
        QTest::newRow("a structural change ends a step")
            << QStringList {"type 1 a 0", "add", "type 1 ab 100"} << QStringList {"T|a||", "T|a|", "T||"};
    }

    void typingSteps()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, afterEachUndo);
        HistoryFixture f(blocksOf(QStringLiteral("textLarge,textSmall,textSmall")));
        f.editor->handleTextChange(f.id(0), QStringLiteral("T"));
        f.history->setLimits({}); // the title above is no step of this test
        for (const QString& line : script) {
            const QStringList words = line.split(u' ');
            if (words[0] == u"type") {
                f.type(words[1].toInt(), words[2], words[3].toLongLong());
            } else if (words[0] == u"return") {
                f.ms = words[3].toLongLong();
                const QString& text = words[2];
                f.editor->handleTextChange(f.id(words[1].toInt()), text, int(text.size()));
            } else if (words[0] == u"caret") {
                f.editor->setFocusedBlockID(f.id(words[1].toInt()));
            } else if (words[0] == u"add") {
                f.editor->addBlock(BlockType::Divider);
            }
        }
        QCOMPARE(f.steps().undoCount(), afterEachUndo.size());
        QStringList seen;
        while (f.history->undo())
            seen.append(f.contents().join(u'|'));
        QCOMPARE(seen, afterEachUndo);
    }

    void changesThatJoinOneStep_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("steps");
        QTest::newRow("an item's text typed key by key") << Operation([](EditorFixture& f) {
            auto& h = static_cast<HistoryFixture&>(f);
            const QString item = todoId(f, 4, 0);
            for (const char* text : {"B", "Bu", "Buy"}) {
                h.ms += 200;
                f.editor->setTodoText(f.id(4), item, QString::fromLatin1(text));
            }
            h.ms += 2000; // a pause: the next key starts a new step
            f.editor->setTodoText(f.id(4), item, QStringLiteral("Buy!"));
        }) << 2;
        QTest::newRow("a banner title typed key by key") << Operation([](EditorFixture& f) {
            auto& h = static_cast<HistoryFixture&>(f);
            for (const char* text : {"S", "Su", "Sum"}) {
                h.ms += 200;
                f.editor->setBannerTitle(f.id(3), QString::fromLatin1(text));
            }
        }) << 1;
        QTest::newRow("a drag that comes back to where it began") << Operation([](EditorFixture& f) {
            const QString sticky = f.id(4);
            const QString picture = f.id(3);
            f.editor->blockDrag()->start(sticky);
            f.editor->blockDrag()->enter(picture); // up past the picture
            f.editor->blockDrag()->enter(f.id(2)); // up past the divider
            QCOMPARE(f.block(2).id, idFromText(sticky));
            f.editor->blockDrag()->enter(picture); // down past both again
            f.editor->blockDrag()->end();
            QCOMPARE(f.block(4).id, idFromText(sticky));
        }) << 0;
        QTest::newRow("two drags") << Operation([](EditorFixture& f) {
            for (int i = 0; i < 2; ++i) {
                f.editor->blockDrag()->start(f.id(4));
                f.editor->blockDrag()->enter(f.id(3));
                QVERIFY(f.editor->blockDrag()->drop());
                f.editor->blockDrag()->end();
            }
        }) << 2;
    }

    void changesThatJoinOneStep()
    {
        QFETCH(Operation, operation);
        QFETCH(int, steps);
        HistoryFixture f(richDocument());
        const QString before = f.blocksText();
        operation(f);
        QCOMPARE(f.history->historyOf(f.documentId) ? f.steps().undoCount() : 0, steps);
        while (f.history->undo()) { }
        QCOMPARE(f.blocksText(), before);
    }

    void typedShortcutComesBackAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("becomes");
        QTest::addColumn<int>("blocksAfter");
        QTest::newRow("heading") << "# "
                                 << "textLarge" << 2;
        QTest::newRow("quote") << "> "
                               << "quote" << 2;
        QTest::newRow("code") << "```"
                              << "code" << 2;
        QTest::newRow("divider") << "---"
                                 << "divider" << 3;
        QTest::newRow("checklist") << "[] "
                                   << "sticky" << 2;
    }

    void typedShortcutComesBackAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, becomes);
        QFETCH(int, blocksAfter);
        HistoryFixture f(
            {makeBlock(BlockType::TextLarge, QStringLiteral("T")), makeBlock(BlockType::TextSmall)});
        QSignalSpy reveal(f.editor.get(), &EditorController::revealRequested);
        const QUuid body = f.block(1).id;
        // Typed key by key: all but the last key are plain typing.
        for (qsizetype n = 1; n <= typed.size(); ++n)
            f.type(1, typed.left(n), 10 * n);
        QCOMPARE(blockTypeString(f.block(1).type), becomes);
        const QString converted = f.blocksText();

        QVERIFY(f.history->undo());
        QCOMPARE(f.block(1).id, body);
        QCOMPARE(f.block(1).type, BlockType::TextSmall);
        QCOMPARE(f.block(1).content, typed);
        QCOMPARE(f.document().blocks.size(), 2);
        QCOMPARE(reveal.count(), 1);
        QCOMPARE(reveal.last(), (QVariantList {idText(body), int(typed.size()), true}));
        QCOMPARE(f.editor->focusedBlockID(), idText(body));

        // What the field then reports is the stored text: no conversion again.
        f.editor->handleTextChange(idText(body), typed, int(typed.size()));
        QCOMPARE(f.block(1).type, BlockType::TextSmall);

        QVERIFY(f.history->redo());
        QCOMPARE(f.blocksText(), converted);
        QCOMPARE(f.document().blocks.size(), blocksAfter);
        QVERIFY(f.history->undo());
        QVERIFY(f.history->undo());
        QCOMPARE(f.contents(), (QStringList {"T", ""}));
    }

    void caretAndView_data()
    {
        QTest::addColumn<Operation>("operation");
        // Block index in the restored document, caret position, whether a caret is placed.
        QTest::addColumn<QVariantList>("afterUndo");
        QTest::addColumn<QVariantList>("afterRedo");
        const auto row = [](const char* name, Operation operation, QVariantList undo, QVariantList redo) {
            QTest::newRow(name) << operation << undo << redo;
        };
        row("typing at the end",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hello there")); },
            {1, 5, true}, {1, 11, true});
        row("typing in the middle",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Heyllo")); },
            {1, 2, true}, {1, 3, true});
        row("deleting text",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Ho")); }, {1, 4, true},
            {1, 1, true});
        row("return",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hel\nlo"), 4); },
            {1, 3, true}, {2, 0, true});
        row("backspace in an empty block",
            [](EditorFixture& f) { QVERIFY(f.editor->removeEmptyBlock(f.id(6))); }, {6, 0, true},
            {5, -1, true});
        row("deleted text block", [](EditorFixture& f) { f.editor->deleteBlock(f.id(1)); }, {1, -1, true},
            {1, -1, false});
        row("deleted picture", [](EditorFixture& f) { f.editor->deleteBlock(f.id(3)); }, {3, -1, false},
            {3, -1, false});
        row("ticked item", [](EditorFixture& f) { f.editor->toggleTodo(f.id(4), todoId(f, 4, 0)); },
            {4, -1, false}, {4, -1, false});
    }

    void caretAndView()
    {
        QFETCH(Operation, operation);
        QFETCH(QVariantList, afterUndo);
        QFETCH(QVariantList, afterRedo);
        HistoryFixture f(richDocument());
        QSignalSpy reveal(f.editor.get(), &EditorController::revealRequested);
        operation(f);

        const auto check = [&](const QVariantList& expected) {
            QCOMPARE(reveal.count(), 1);
            const QVariantList got = reveal.takeFirst();
            QCOMPARE(got.at(0).toString(), f.id(expected.at(0).toInt()));
            QCOMPARE(got.at(2).toBool(), expected.at(2).toBool());
            if (expected.at(2).toBool()) {
                QCOMPARE(got.at(1).toInt(), expected.at(1).toInt());
                QCOMPARE(f.editor->focusedBlockID(), f.id(expected.at(0).toInt()));
            }
        };
        QVERIFY(f.history->undo());
        check(afterUndo);
        QVERIFY(f.history->redo());
        check(afterRedo);
    }

    void restoredPictureSharesItsBytes()
    {
        HistoryFixture f(richDocument());
        const QByteArray stored = f.block(3).imageData->base64();
        f.editor->deleteBlock(f.id(3));
        QVERIFY(f.history->undo());
        QCOMPARE(f.block(3).imageData->base64().constData(), stored.constData());
        // Redo and undo again: still the one buffer, never a copy.
        QVERIFY(f.history->redo());
        QVERIFY(f.history->undo());
        QCOMPARE(f.block(3).imageData->base64().constData(), stored.constData());
    }

    void typingLeavesTheStoredBlocksUnshared()
    {
        // An edit in place on a block list the history shares would copy all of it.
        HistoryFixture f(richDocument());
        f.editor->deleteBlock(f.id(6));
        f.type(1, QStringLiteral("Hello!"), 0);
        const Block* blocks = f.document().blocks.constData();
        f.type(1, QStringLiteral("Hello!!"), 10);
        f.type(1, QStringLiteral("Hello!!!"), 5000);
        QCOMPARE(f.document().blocks.constData(), blocks);
        QCOMPARE(f.steps().undoCount(), 3);
    }

    void boundedSteps()
    {
        DocumentHistory::Limits limits;
        limits.maxSteps = 5;
        HistoryFixture f(blocksOf(QStringLiteral("textLarge,textSmall")), limits);
        for (int i = 0; i < 8; ++i)
            f.editor->addBlock(BlockType::Divider);
        QCOMPARE(f.steps().undoCount(), 5);
        int undone = 0;
        while (f.history->undo())
            ++undone;
        QCOMPARE(undone, 5);
        QCOMPARE(f.document().blocks.size(), 2 + 3);
    }

    void boundedMemory()
    {
        // Three deleted pictures of 1 MB each (1.33 MB as stored) against a bound of
        // 3 MB: the oldest step goes; a step above the bound on its own is still kept.
        const auto picture = [](char fill) { return pictureBlock(QByteArray(1 << 20, fill)); };
        DocumentHistory::Limits limits;
        limits.maxBytes = qint64(3) << 20;
        HistoryFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("T")), picture('a'), picture('b'),
                             picture('c'), makeBlock(BlockType::TextSmall)},
            limits);
        for (int i = 0; i < 3; ++i)
            f.editor->deleteBlock(f.id(1));
        QCOMPARE(f.steps().undoCount(), 2);
        QVERIFY(f.steps().bytes() <= limits.maxBytes);
        QVERIFY(f.history->undo());
        QVERIFY(f.history->undo());
        QVERIFY(!f.history->undo());
        QCOMPARE(f.document().blocks.size(), 4); // the first picture stays deleted

        limits.maxBytes = 1000;
        f.history->setLimits(limits);
        f.editor->deleteBlock(f.id(1));
        QCOMPARE(f.steps().undoCount(), 1);
        QVERIFY(f.history->undo());
        QCOMPARE(f.document().blocks.size(), 4);
    }

    void eachDocumentHasItsOwnHistory()
    {
        HistoryFixture f(richDocument());
        f.type(1, QStringLiteral("Hello there"), 0);
        // A checklist item ticked in another document, from the tasks panel.
        const QUuid first = f.documentId;
        f.state->createDocument(Space::work);
        TovraDocument other = *f.state->openDocument();
        Block sticky = Block::make(BlockType::Sticky);
        sticky.todos = QList<TodoItem> {TodoItem::make(QStringLiteral("Elsewhere"))};
        other.blocks.append(sticky);
        f.state->updateDocument(other);
        QVERIFY(f.history->canUndo());
        // The open document is now the other one: its undo takes back its own change.
        QVERIFY(f.history->undo());
        QCOMPARE(f.state->openDocument()->blocks.size(), 2);
        QCOMPARE(f.state->documentById(first)->blocks[1].content, QStringLiteral("Hello there"));
        QVERIFY(!f.history->canUndo());
        // Removing a document removes its history.
        f.state->permanentlyDeleteDocument(*f.state->documentById(first));
        QVERIFY(!f.history->historyOf(first));
    }
};

int runHistoryTests(int argc, char** argv)
{
    HistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history.moc"
