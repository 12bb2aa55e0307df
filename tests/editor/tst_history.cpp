// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditHistory.h"
#include "EditorTestSupport.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "TaskListModel.h"
#include "TasksPanelController.h"
#include "WordTally.h"

#include <QAbstractItemModelTester>

#include <QSignalSpy>

#include <functional>

using Operation = std::function<void(EditorFixture&)>;
// Lets a row of test data carry the change itself as a function, so that one test body can run
// many kinds of change.
Q_DECLARE_METATYPE(Operation)

namespace {
// Everything a block holds, so two versions compare as text and a failure shows
// what differs.
QString describe(const QList<Block>& blocks)
{
    // Optional fields are written only when set, so a value that is present but empty still
    // differs from one that is absent.
    QStringList lines;
    for (const Block& block : blocks) {
        QString line = QStringLiteral("%1 %2 \"%3\"")
                           .arg(idText(block.id), blockTypeString(block.type), block.content.toString());
        // A hash stands for the picture, which keeps a failure message readable when the picture
        // is large.
        if (block.imageData)
            line += QStringLiteral(" picture:%1").arg(qHash(block.imageData->base64()));
        if (block.isFullWidth)
            line += QStringLiteral(" fullWidth:%1").arg(*block.isFullWidth);
        if (block.bannerTitle)
            line += QStringLiteral(" title:\"%1\"").arg(*block.bannerTitle);
        // A checklist without items still prints its label, which sets it apart from a block that
        // has no checklist.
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

// The bytes are wrapped as they are and need not be a real picture; boundedMemory fills them with
// one letter.
Block pictureBlock(const QByteArray& bytes)
{
    Block block = Block::make(BlockType::Image);
    block.imageData = ImageData::fromBytes(bytes);
    return block;
}

// Heading, body, divider, picture, checklist of two, body, empty body, empty image.
QList<Block> richDocument()
{
    // The tests address these blocks by index: 0 heading, 1 "Hello", 2 divider, 3 picture, 4
    // checklist, 5 "End", 6 empty body, 7 empty image. A block added in between would shift the
    // later ones and change what many rows test.
    Block sticky = Block::make(BlockType::Sticky);
    TodoItem first = TodoItem::make(QStringLiteral("Buy milk"));
    TodoItem second = TodoItem::make(QStringLiteral("Call back"));
    // One item open and one done, so both states pass through undo and redo.
    second.done = true;
    sticky.todos = QList<TodoItem> {first, second};
    return {makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
        makeBlock(BlockType::TextSmall, QStringLiteral("Hello")), makeBlock(BlockType::Divider),
        pictureBlock(encodedPicture(4, 2)), sticky, makeBlock(BlockType::TextSmall, QStringLiteral("End")),
        makeBlock(BlockType::TextSmall), makeImage(false)};
}

// The block must be a checklist and the item must exist, as neither is checked here. Call it again
// after a change that moves blocks, since it looks them up by index.
QString todoId(const EditorFixture& f, int block, int item)
{
    return idText(f.block(block).todos->at(item).id);
}

// The rows a view of a model holds, kept from the model's row signals alone: a
// signal at the wrong row, or a change not announced, leaves them behind the model.
class RowMirror : public QObject {
public:
    // Reads the rows once, then relies on signals. The connections use lambdas with this object as
    // context, so they end with it, and the class needs no Q_OBJECT.
    RowMirror(QAbstractItemModel* model, QList<int> roles)
        : m_model(model)
        , m_roles(std::move(roles))
    {
        for (int row = 0; row < model->rowCount(); ++row)
            m_rows.append(read(row));
        // The signal comes after the model has changed, so the new rows can be read from it. Going
        // upwards puts each at its final index.
        connect(
            model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    m_rows.insert(row, read(row));
            });
        // Both ends belong to the range: first 2 and last 3 remove two rows.
        connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { m_rows.remove(first, last - first + 1); });
        connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                // Qt gives the destination as counted before the move. Moving row 1 to destination
                // 4 therefore ends at index 3, while moving row 3 to destination 1 ends at 1. The
                // end of the source range is ignored, so this follows moves of a single row.
                m_rows.move(from, to > from ? to - 1 : to);
            });
        connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                // Reads each named row whole, whichever roles the signal lists.
                for (int row = first.row(); row <= last.row(); ++row)
                    m_rows[row] = read(row);
            });
        // A reset is noted and the rows are left as they were. Reloading them would hide that a
        // model gave up on precise signals.
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_reset = true; });
    }
    [[nodiscard]] QStringList rows() const { return m_rows; }
    [[nodiscard]] bool wasReset() const { return m_reset; }
    // One row as text, the chosen roles joined by bars. The mirror and modelRows share it, so
    // their results compare directly.
    [[nodiscard]] QString read(int row) const
    {
        QStringList values;
        for (const int role : m_roles)
            values.append(m_model->data(m_model->index(row, 0), role).toString());
        return values.join(u'|');
    }
    // The rows as the model has them now, to hold against those built from signals.
    [[nodiscard]] QStringList modelRows() const
    {
        QStringList rows;
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(read(row));
        return rows;
    }

private:
    // Not owned; the model has to outlive the mirror's reads.
    QAbstractItemModel* m_model;
    QList<int> m_roles;
    QStringList m_rows;
    bool m_reset = false;
};

// A history whose clock the test moves.
struct HistoryFixture : EditorFixture {
    // The time the history sees, in milliseconds. It is apart from the fixture's own clock, which
    // stamps documents.
    qint64 ms = 0;
    EditHistory* history;

    // The base class is built first, so the state exists when its history is fetched. The clock
    // captures this object, so the fixture must stay where it was made.
    explicit HistoryFixture(const QList<Block>& blocks, DocumentHistory::Limits limits = {})
        : EditorFixture(blocks)
        , history(EditHistory::of(state.get()))
    {
        history->setLimits(limits);
        history->setClock([this] { return ms; });
    }
    // Follows the pointer unchecked, so there must be a history for the document. Where a row may
    // leave no step, changesThatJoinOneStep tests the pointer first.
    [[nodiscard]] const DocumentHistory& steps() const { return *history->historyOf(documentId); }
    [[nodiscard]] QString blocksText() const { return describe(document().blocks); }
    // Takes an absolute time, not a pause, and sets it before the edit so that the history sees it
    // while recording. The caret goes to the end of the text.
    void type(int index, const QString& text, qint64 at)
    {
        ms = at;
        editor->handleTextChange(id(index), text, int(text.size()));
    }
};

// The open document "Draft" beside "Groceries" and "Chores", as the store holds them
// at launch: each a heading, the body "one" and a checklist of one item. An editor on
// the open one and the tasks panel over all three change them as the user would.
struct DocumentsFixture {
    // Declared first and so destroyed last: the store's directory is still there while the panel,
    // the editor and the state go.
    QTemporaryDir dir;
    qint64 ms = 0;
    std::unique_ptr<AppState> state;
    std::unique_ptr<EditorController> editor;
    std::unique_ptr<TasksPanelController> panel;
    // Fetched from the state and not owned by the fixture.
    EditHistory* history = nullptr;
    QMap<QChar, QUuid> ids; // by first letter

    DocumentsFixture()
    {
        // The documents are written to disk before the state is made, so it loads them as at
        // launch and the tests begin without undo steps.
        QList<TovraDocument> documents;
        for (const char* name : {"Draft", "Groceries", "Chores"}) {
            const QString title = QString::fromLatin1(name);
            TovraDocument document = TovraDocument::make(Space::work, 1000);
            Block sticky = Block::make(BlockType::Sticky);
            sticky.todos = QList<TodoItem> {TodoItem::make(QStringLiteral("Item"))};
            document.blocks = {makeBlock(BlockType::TextLarge, title),
                makeBlock(BlockType::TextSmall, QStringLiteral("one")), sticky};
            // The keys are D, G and C, the letters the scripts and described use.
            ids.insert(title.front(), document.id);
            documents.append(document);
        }
        const QString path = dir.filePath(QStringLiteral("data.json"));
        // The write gives a true value on failure, so the condition reads the other way round from
        // most.
        if (StoreFile::write(path, encodeDocuments(documents)))
            qFatal("could not write the store");
        state = std::make_unique<AppState>(path);
        editor = std::make_unique<EditorController>(state.get(), ids[u'D']);
        panel = std::make_unique<TasksPanelController>();
        panel->setAppState(state.get());
        history = EditHistory::of(state.get());
        history->setClock([this] { return ms; });
    }
    // Null once the document is deleted, which described and the deletion tests rely on. The
    // helpers below follow it without checking, so they need a document that is there.
    [[nodiscard]] const TovraDocument* document(QChar letter) const
    {
        return state->documentById(ids[letter]);
    }
    [[nodiscard]] QString blockId(QChar letter, int index) const
    {
        return idText(document(letter)->blocks.at(index).id);
    }
    // Block 2 is the checklist. An item added later goes behind the first, so this still means the
    // original one.
    [[nodiscard]] QString itemId(QChar letter) const
    {
        return idText(document(letter)->blocks.at(2).todos->first().id);
    }
    // "one five; D[-] G[x] C[-]": the open document's body, then the items of each
    // document that is still there, done or not.
    [[nodiscard]] QString described() const
    {
        QStringList parts;
        for (const QChar letter : {u'D', u'G', u'C'}) {
            const TovraDocument* d = document(letter);
            // A deleted document is left out altogether: with "Chores" gone the text is, for
            // example, "one; D[-] G[x]".
            if (!d)
                continue;
            QString items;
            for (const Block& block : d->blocks) {
                // Blocks that are no checklist give an empty list and so add nothing.
                for (const TodoItem& item : block.todos.value_or(QList<TodoItem> {}))
                    items += item.done ? u'x' : u'-';
            }
            parts.append(QStringLiteral("%1[%2]").arg(letter, items));
        }
        // Reads the open document unchecked, so the scripts that use this text must not delete
        // "Draft".
        return document(u'D')->blocks.at(1).content.toString() + QStringLiteral("; ") + parts.join(u' ');
    }
};
}

// Undo and redo of every kind of change, typing grouped into steps, the typed
// shortcuts, where the caret goes, what a restored picture shares and the bound.
class HistoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row makes one change as the user sees it, and the test demands exactly one step for it,
    // however many edits lie behind it.
    void everyKindOfChange_data()
    {
        QTest::addColumn<Operation>("operation");
        // The parameter type turns each lambda into an Operation. Streamed directly, a lambda
        // would not match the column's type.
        const auto row = [](const char* name, Operation operation) { QTest::newRow(name) << operation; };
        row("typing",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hello there")); });
        // Position 4 is just behind the line break, so the caret starts the new block with "lo".
        row("return splits",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hel\nlo"), 4); });
        row("backspace merges", [](EditorFixture& f) { QVERIFY(f.editor->removeEmptyBlock(f.id(6))); });
        row("add block", [](EditorFixture& f) { f.editor->addBlock(BlockType::Quote); });
        row("delete text block", [](EditorFixture& f) { f.editor->deleteBlock(f.id(1)); });
        row("delete picture", [](EditorFixture& f) { f.editor->deleteBlock(f.id(3)); });
        row("delete checklist", [](EditorFixture& f) { f.editor->deleteBlock(f.id(4)); });
        // The checklist moves past the picture and then the divider, from index 4 to 2. Its id is
        // kept at the start because indexes shift while the drag goes on. Two moves must still
        // make one step.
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
        // Block 7 is the empty image, which the import fills.
        row("picture import", [](EditorFixture& f) { f.importPicture(7, encodedPicture(3, 3)); });
        row("banner title",
            [](EditorFixture& f) { f.editor->setBannerTitle(f.id(3), QStringLiteral("Summer")); });
        row("add item", [](EditorFixture& f) { f.editor->addTodo(f.id(4)); });
        row("tick item", [](EditorFixture& f) { f.editor->toggleTodo(f.id(4), todoId(f, 4, 0)); });
        row("edit item", [](EditorFixture& f) {
            f.editor->setTodoText(f.id(4), todoId(f, 4, 0), QStringLiteral("Buy oat milk"));
        });
        row("delete item", [](EditorFixture& f) { f.editor->deleteTodo(f.id(4), todoId(f, 4, 1)); });
        // The change comes from another model on the same state, past the editor, and must be
        // recorded all the same.
        row("tick in the tasks panel", [](EditorFixture& f) {
            TaskListModel tasks(f.state.get());
            tasks.toggleTodo(idText(f.documentId), f.id(4), todoId(f, 4, 0));
        });
    }

    // Runs a change through undo, redo and undo again, comparing the whole text of the blocks each
    // time, then checks that a later edit cuts off the redo.
    void everyKindOfChange()
    {
        QFETCH(Operation, operation);
        HistoryFixture f(richDocument());
        const QString before = f.blocksText();
        QVERIFY(!f.history->canUndo());

        operation(f);
        const QString after = f.blocksText();
        QVERIFY(after != before);
        // One step, neither none nor several.
        QCOMPARE(f.steps().undoCount(), 1);
        QVERIFY(f.history->canUndo() && !f.history->canRedo());

        // Undo is stored like any change: stamped and saved after the debounce.
        f.clock = 2000;
        QVERIFY(f.history->undo());
        QCOMPARE(f.blocksText(), before);
        // The undone document carries the time of the undo, not the time it had before the change.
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
        // The first change was undone and can no longer be redone, so the new typing is the one
        // step left.
        QCOMPARE(f.steps().undoCount(), 1);
        QVERIFY(f.history->undo());
        QCOMPARE(f.blocksText(), before);
    }

    void observersFollowARunOfBlocks_data()
    {
        // Changes that replace one run of blocks in place, as a line break does; each
        // is undone, redone and undone again. `undone`: the texts after an undo (a
        // typed shortcut comes back as typed).
        QTest::addColumn<Operation>("operation");
        // Compared with the block texts joined by bars, after the first undo.
        QTest::addColumn<QString>("undone");
        // Eight texts with seven bars between them; the divider, picture, checklist and the two
        // empty blocks show as nothing.
        const QString texts = QStringLiteral("Title|Hello||||End||");
        // Captures by value because the operation runs after this function has returned. The text
        // pointer stays good as it points to a literal.
        const auto type = [](int block, const char* text, int caret) {
            return Operation([=](EditorFixture& f) {
                f.editor->handleTextChange(f.id(block), QString::fromUtf8(text), caret);
            });
        };
        QTest::newRow("return in a body") << type(1, "Hel\nlo there", 4) << texts;
        QTest::newRow("return at the end of the last text") << type(5, "End\n", 4) << texts;
        QTest::newRow("return in the heading") << type(0, "Ti\ntle", 3) << texts;
        // The undone text keeps "[] " in block 6: the conversion is taken back, not the typing.
        QTest::newRow("a checklist typed") << type(6, "[] ", 3) << QStringLiteral("Title|Hello||||End|[] |");
        QTest::newRow("a heading typed") << type(6, "# ", 2) << QStringLiteral("Title|Hello||||End|# |");
        QTest::newRow("a divider typed") << type(6, "---", 3) << QStringLiteral("Title|Hello||||End|---|");
        QTest::newRow("backspace merges")
            << Operation([](EditorFixture& f) { QVERIFY(f.editor->removeEmptyBlock(f.id(6))); }) << texts;
        QTest::newRow("add block") << Operation([](EditorFixture& f) {
            f.editor->addBlock(BlockType::Sticky);
        }) << texts;
        QTest::newRow("delete the heading")
            << Operation([](EditorFixture& f) { f.editor->deleteBlock(f.id(0)); }) << texts;
        QTest::newRow("delete checklist")
            << Operation([](EditorFixture& f) { f.editor->deleteBlock(f.id(4)); }) << texts;
        QTest::newRow("tick item") << Operation([](EditorFixture& f) {
            f.editor->toggleTodo(f.id(4), todoId(f, 4, 0));
        }) << texts;
        QTest::newRow("add item") << Operation([](EditorFixture& f) { f.editor->addTodo(f.id(4)); }) << texts;
        QTest::newRow("edit item") << Operation([](EditorFixture& f) {
            f.editor->setTodoText(f.id(4), todoId(f, 4, 1), QStringLiteral("Call back soon"));
        }) << texts;
        QTest::newRow("delete item") << Operation([](EditorFixture& f) {
            f.editor->deleteTodo(f.id(4), todoId(f, 4, 0));
        }) << texts;
    }

    // Checks that each view that follows the document through signals agrees with one built fresh
    // from the stored document, after the change and after each undo and redo. A signal that is
    // missing or names the wrong row shows as a difference.
    void observersFollowARunOfBlocks()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, undone);
        HistoryFixture f(richDocument());
        TasksPanelController panel;
        panel.setAppState(f.state.get());
        TaskListModel tasks(f.state.get());
        BlockListModel* rows = f.editor->blocks();
        // Checks the model's own rules on its signals and reports a breach as a test failure.
        QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Made before the operation, so from here on its contents depend on the signals alone.
        RowMirror shownBlocks(rows,
            {BlockListModel::BlockIdRole, BlockListModel::BlockTypeRole, BlockListModel::ContentRole,
                BlockListModel::TodosRole});
        RowMirror shownTasks(&tasks, {TaskListModel::TextRole, TaskListModel::DoneRole});
        // Renewed only when the state announces a title, so a title changed without the signal
        // would be caught below.
        QString announcedTitle = f.state->openDocumentTitle();
        connect(f.state.get(), &AppState::openDocumentTitleChanged, this,
            [&] { announcedTitle = f.state->openDocumentTitle(); });
        const qsizetype blocksBefore = f.document().blocks.size();

        // Each observer as one made afresh on the stored document sees it.
        const auto check = [&] {
            // A failed comparison returns from this lambda, not from the test. The failure is
            // recorded and the steps after it still run.
            QCOMPARE(shownBlocks.rows(), shownBlocks.modelRows());
            QCOMPARE(rows->blocks().size(), f.document().blocks.size());
            QCOMPARE(describe(rows->blocks()), f.blocksText());
            QCOMPARE(f.editor->blockCount(), f.document().blocks.size());
            QCOMPARE(f.editor->title(), f.document().title());
            QCOMPARE(announcedTitle, f.document().title());
            QCOMPARE(shownTasks.rows(), shownTasks.modelRows());
            // A second model with no past, read at once by a temporary mirror, gives the rows the
            // older one should have reached.
            TaskListModel freshTasks(f.state.get());
            QCOMPARE(shownTasks.rows(),
                RowMirror(&freshTasks, {TaskListModel::TextRole, TaskListModel::DoneRole}).rows());
            // Counts from the stored documents, to compare with totals that were kept up to date
            // change by change.
            const WordTally freshTally(f.state.get());
            QCOMPARE(panel.totalWords(), freshTally.total());
            QCOMPARE(WordTally::of(f.state.get())->countOf(f.documentId), freshTally.countOf(f.documentId));
            // A reset would bring a view up to date by starting over, which loses precise row
            // changes, so it counts as a failure.
            QVERIFY(!shownBlocks.wasReset() && !shownTasks.wasReset());
        };

        operation(f);
        const QString after = f.blocksText();
        check();
        QVERIFY(f.history->undo());
        // Taken after the undo and not before the operation: a typed shortcut comes back as its
        // text, which differs from the empty block at the start.
        const QString before = f.blocksText();
        QCOMPARE(f.document().blocks.size(), blocksBefore);
        QCOMPARE(f.contents().join(u'|'), undone);
        check();
        QVERIFY(f.history->redo());
        QCOMPARE(f.blocksText(), after);
        check();
        QVERIFY(f.history->undo());
        QCOMPARE(f.blocksText(), before);
        check();
        // Nothing is left to undo, so the operation was a single step.
        QVERIFY(!f.history->undo());
    }

    // The observer's edit runs inside the signal for the line break, so the history meets a second
    // change before it has dealt with the first. The test shows that neither is lost nor folded
    // into the other.
    void aLineBreakStaysAStepWhenAnObserverEditsToo()
    {
        // An observer that heard of changes before the history did changes the document
        // while hearing of a line break: both changes are steps, undone in turn.
        QTemporaryDir dir;
        AppState state(dir.filePath(QStringLiteral("data.json")));
        state.createDocument(Space::work);
        const QUuid documentId = state.openDocument()->id;
        // Set before the observer edits, as its own edit announces a change again and would
        // otherwise bring it back here.
        bool stamped = false;
        connect(&state, &AppState::documentChanged, this, [&](const QUuid& id) {
            // Three blocks exist once the line break has split the body; the new document starts
            // with two.
            if (state.documentById(id)->blocks.size() == 3 && !std::exchange(stamped, true))
                QVERIFY(state.editBlockContent(id, 0, BlockText(QStringLiteral("Stamped"))));
        });
        EditorController editor(&state, documentId);
        // Fetched after the observer was connected, which puts the observer first in line for the
        // signal.
        EditHistory* history = EditHistory::of(&state);
        const auto texts = [&] {
            QStringList result;
            for (const Block& block : state.documentById(documentId)->blocks)
                result.append(block.content.toString());
            return result.join(u'|');
        };
        // Both lines arrive in one text, so the empty body becomes "one" and a new block "two".
        editor.handleTextChange(idText(state.openDocument()->blocks[1].id), QStringLiteral("one\ntwo"), 4);
        QCOMPARE(texts(), QStringLiteral("Stamped|one|two"));
        QCOMPARE(editor.blocks()->rowCount(), 3);
        // The observer's edit came last and goes first, leaving the split in place.
        QVERIFY(history->undo());
        QCOMPARE(texts(), QStringLiteral("|one|two"));
        QVERIFY(history->undo());
        // Two empty texts with one bar between them: the document as it was created.
        QCOMPARE(texts(), QStringLiteral("|"));
        QCOMPARE(editor.blocks()->rowCount(), 2);
        QVERIFY(!history->undo());
    }

    void typingSteps_data()
    {
        // Commands: "type <block> <text> <ms>", "return <block> <text> <ms>" (a split
        // with the caret after the line break), "caret <block>".
        QTest::addColumn<QStringList>("script");
        // One entry for each undo, newest step first, so the length of the list is also the number
        // of steps expected.
        QTest::addColumn<QStringList>("afterEachUndo"); // the three blocks' texts
        // The keys are 300 ms apart and the burst lasts 1200 ms. What counts is the pause between
        // two keys, not the length of the whole.
        QTest::newRow("a burst of keys is one step") << QStringList {"type 1 H 0", "type 1 He 300",
            "type 1 Hel 600", "type 1 Hell 900", "type 1 Hello 1200"}
                                                     << QStringList {"T||"};
        // A pause of 500 ms keeps the step open, one of 1100 ms ends it.
        QTest::newRow("a pause ends a step") << QStringList {"type 1 H 0", "type 1 Hel 500",
            "type 1 Hello 1600"} << QStringList {"T|Hel|", "T||"};
        QTest::newRow("another block is another step")
            << QStringList {"type 1 a 0", "type 2 b 100", "type 2 bc 200"} << QStringList {"T|a|", "T||"};
        // The second key comes 200 ms after the first and in the same block, so only the caret's
        // trip to another block can have ended the step.
        QTest::newRow("the caret in another block ends a step") << QStringList {
            "type 1 a 0", "caret 2", "caret 1", "type 1 ab 200"} << QStringList {"T|a|", "T||"};
        // The split puts a new block at index 2, where "bar" is typed. The text after the first
        // undo therefore still has four blocks, and after the second three.
        QTest::newRow("return ends a step and is one") << QStringList {"type 1 foo 0", "return 1 foo\n 100",
            "type 2 bar 200"} << QStringList {"T|foo||", "T|foo|", "T||"};
        QTest::newRow("a structural change ends a step")
            << QStringList {"type 1 a 0", "add", "type 1 ab 100"} << QStringList {"T|a||", "T|a|", "T||"};
    }

    // Plays the script, compares the number of steps, then undoes until nothing is left and
    // collects the texts on the way.
    void typingSteps()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, afterEachUndo);
        HistoryFixture f(blocksOf(QStringLiteral("textLarge,textSmall,textSmall")));
        f.editor->handleTextChange(f.id(0), QStringLiteral("T"));
        // The steps recorded so far must go with this call, or the count below would be one too
        // high.
        f.history->setLimits({}); // the title above is no step of this test
        for (const QString& line : script) {
            // Splits at spaces only, so the line break in "foo\n" stays within its word. Typed
            // texts in the scripts cannot hold a space.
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
        // Checked before undoing, so a wrong grouping is reported as a count and not first as a
        // list of texts.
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
            // The cast holds because changesThatJoinOneStep passes a HistoryFixture. It is needed
            // to move the history's clock.
            auto& h = static_cast<HistoryFixture&>(f);
            const QString item = todoId(f, 4, 0);
            for (const char* text : {"B", "Bu", "Buy"}) {
                h.ms += 200;
                f.editor->setTodoText(f.id(4), item, QString::fromLatin1(text));
            }
            h.ms += 2000; // a pause: the next key starts a new step
            f.editor->setTodoText(f.id(4), item, QStringLiteral("Buy!"));
        }) << 2;
        // Three keys, 200 ms apart, in one field: grouping works for banner titles as it does for
        // text.
        QTest::newRow("a banner title typed key by key") << Operation([](EditorFixture& f) {
            auto& h = static_cast<HistoryFixture&>(f);
            for (const char* text : {"S", "Su", "Sum"}) {
                h.ms += 200;
                f.editor->setBannerTitle(f.id(3), QString::fromLatin1(text));
            }
        }) << 1;
        // From index 4 the checklist goes to 3, to 2 and back to 4. The document changes during
        // the drag, but it ends as it began, so no step is expected.
        QTest::newRow("a drag that comes back to where it began") << Operation([](EditorFixture& f) {
            const QString sticky = f.id(4);
            const QString picture = f.id(3);
            f.editor->blockDrag()->start(sticky);
            f.editor->blockDrag()->enter(picture); // up past the picture
            f.editor->blockDrag()->enter(f.id(2)); // up past the divider
            QCOMPARE(f.block(2).id, idFromText(sticky));
            // The picture has slid to index 4 by now, so one enter carries the checklist back over
            // the divider and the picture.
            f.editor->blockDrag()->enter(picture); // down past both again
            f.editor->blockDrag()->end();
            QCOMPARE(f.block(4).id, idFromText(sticky));
        }) << 0;
        // The ids are looked up afresh on each pass. The first drag lifts the checklist over the
        // picture; the second lifts the picture back over the checklist. The order ends as it
        // began, yet each drop is a step of its own.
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
        // A row that leaves no step may also leave no history for the document, so the pointer is
        // tested before steps is used.
        QCOMPARE(f.history->historyOf(f.documentId) ? f.steps().undoCount() : 0, steps);
        while (f.history->undo()) { }
        // However the changes were grouped, undoing all of them must lead back to the start.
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
        // The divider is the one shortcut here that ends with a block more than before, 3 instead
        // of 2.
        QTest::newRow("divider") << "---"
                                 << "divider" << 3;
        QTest::newRow("checklist") << "[] "
                                   << "sticky" << 2;
    }

    // Undoing a shortcut gives back the characters that triggered it, so the user can keep them as
    // plain text. The test also covers the field's answer to that text, which must not set the
    // conversion off again.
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

        // Takes back the conversion alone. For "# " the block is a body again and holds both
        // characters, including the space that triggered the change.
        QVERIFY(f.history->undo());
        QCOMPARE(f.block(1).id, body);
        QCOMPARE(f.block(1).type, BlockType::TextSmall);
        QCOMPARE(f.block(1).content, typed);
        QCOMPARE(f.document().blocks.size(), 2);
        // The only request so far, so neither typing nor converting asked the view to move.
        QCOMPARE(reveal.count(), 1);
        // The arguments are the block, the caret's position and whether a caret is placed; here it
        // stands behind the last typed character.
        QCOMPARE(reveal.last(), (QVariantList {idText(body), int(typed.size()), true}));
        QCOMPARE(f.editor->focusedBlockID(), idText(body));

        // What the field then reports is the stored text: no conversion again.
        f.editor->handleTextChange(idText(body), typed, int(typed.size()));
        QCOMPARE(f.block(1).type, BlockType::TextSmall);

        // Redo is still possible, so the text reported above was not recorded as a change; a
        // change would have dropped it.
        QVERIFY(f.history->redo());
        QCOMPARE(f.blocksText(), converted);
        QCOMPARE(f.document().blocks.size(), blocksAfter);
        // The first undo takes back the conversion again, the second the typing before it, which
        // was one burst.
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
        // The list types of the parameters let the rows below be written as plain braces.
        const auto row = [](const char* name, Operation operation, QVariantList undo, QVariantList redo) {
            QTest::newRow(name) << operation << undo << redo;
        };
        // After undo the caret stands where the added text began, at 5; after redo at its end, 11.
        row("typing at the end",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hello there")); },
            {1, 5, true}, {1, 11, true});
        // The texts differ by the "y" at position 2, so the caret returns to 2 on undo and stands
        // behind the letter, at 3, on redo.
        row("typing in the middle",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Heyllo")); },
            {1, 2, true}, {1, 3, true});
        // "ell" was removed between 1 and 4. Undo puts the caret behind the restored letters, redo
        // where they were.
        row("deleting text",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Ho")); }, {1, 4, true},
            {1, 1, true});
        // Undo joins the halves with the caret between them, at 3. Redo moves it to the start of
        // the new block 2.
        row("return",
            [](EditorFixture& f) { f.editor->handleTextChange(f.id(1), QStringLiteral("Hel\nlo"), 4); },
            {1, 3, true}, {2, 0, true});
        // Undo returns to the restored block 6; redo removes it and goes to block 5, the one
        // before it.
        row("backspace in an empty block",
            [](EditorFixture& f) { QVERIFY(f.editor->removeEmptyBlock(f.id(6))); }, {6, 0, true},
            {5, -1, true});
        // After redo the text block is gone and index 1 is the divider that followed it, which
        // gets no caret.
        row("deleted text block", [](EditorFixture& f) { f.editor->deleteBlock(f.id(1)); }, {1, -1, true},
            {1, -1, false});
        row("deleted picture", [](EditorFixture& f) { f.editor->deleteBlock(f.id(3)); }, {3, -1, false},
            {3, -1, false});
        // A tick places no caret in either direction; the checklist is merely shown.
        row("ticked item", [](EditorFixture& f) { f.editor->toggleTodo(f.id(4), todoId(f, 4, 0)); },
            {4, -1, false}, {4, -1, false});
    }

    // The spy is set up before the operation, so the single request found after undo also shows
    // that the operation made none.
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
            // Takes the request out of the spy, so the same check can count from zero after redo.
            const QVariantList got = reveal.takeFirst();
            // The index is resolved in the document as it stands after the step, not before it.
            QCOMPARE(got.at(0).toString(), f.id(expected.at(0).toInt()));
            QCOMPARE(got.at(2).toBool(), expected.at(2).toBool());
            // Without a caret the position has no meaning and is not compared.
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
        // Copying a QByteArray shares its buffer. This copy also keeps the buffer alive, so an
        // equal address later cannot be a new buffer that happens to lie in the same place.
        const QByteArray stored = f.block(3).imageData->base64();
        f.editor->deleteBlock(f.id(3));
        QVERIFY(f.history->undo());
        // Compares addresses, not contents: a picture that was copied or encoded again would be
        // equal but lie elsewhere.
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
        // Makes a step that holds blocks, so the history has something it could wrongly go on
        // sharing with the document.
        f.editor->deleteBlock(f.id(6));
        f.type(1, QStringLiteral("Hello!"), 0);
        // Taken after the first key, as the first edit after the deletion may still have to
        // separate the lists.
        const Block* blocks = f.document().blocks.constData();
        f.type(1, QStringLiteral("Hello!!"), 10);
        f.type(1, QStringLiteral("Hello!!!"), 5000);
        // The same address after two more edits means that the list was changed in place. Had
        // something else held it, Qt would have copied it on writing.
        QCOMPARE(f.document().blocks.constData(), blocks);
        // The deletion, the two keys 10 ms apart, and the key after the long pause.
        QCOMPARE(f.steps().undoCount(), 3);
    }

    void boundedSteps()
    {
        DocumentHistory::Limits limits;
        limits.maxSteps = 5;
        HistoryFixture f(blocksOf(QStringLiteral("textLarge,textSmall")), limits);
        // Eight steps against a bound of five: the three oldest have to go.
        for (int i = 0; i < 8; ++i)
            f.editor->addBlock(BlockType::Divider);
        QCOMPARE(f.steps().undoCount(), 5);
        int undone = 0;
        while (f.history->undo())
            ++undone;
        QCOMPARE(undone, 5);
        // The two original blocks and the three dividers whose steps were dropped, which undo can
        // no longer reach.
        QCOMPARE(f.document().blocks.size(), 2 + 3);
    }

    void boundedMemory()
    {
        // Three deleted pictures of 1 MB each (1.33 MB as stored) against a bound of
        // 3 MB: the oldest step goes; a step above the bound on its own is still kept.
        const auto picture = [](char fill) { return pictureBlock(QByteArray(1 << 20, fill)); };
        DocumentHistory::Limits limits;
        // The bound is 3145728 bytes. Each picture takes 1398104 as base64, so two make 2796208
        // and fit, while a third would bring 4194312.
        limits.maxBytes = qint64(3) << 20;
        HistoryFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("T")), picture('a'), picture('b'),
                             picture('c'), makeBlock(BlockType::TextSmall)},
            limits);
        // Index 1 each time, since the next picture moves up into the place of the deleted one.
        for (int i = 0; i < 3; ++i)
            f.editor->deleteBlock(f.id(1));
        QCOMPARE(f.steps().undoCount(), 2);
        QVERIFY(f.steps().bytes() <= limits.maxBytes);
        QVERIFY(f.history->undo());
        QVERIFY(f.history->undo());
        QVERIFY(!f.history->undo());
        // The heading, two restored pictures and the empty body.
        QCOMPARE(f.document().blocks.size(), 4); // the first picture stays deleted

        // Far below the size of one picture, so the next deletion exceeds the bound by itself.
        // Dropping it would leave the user unable to undo what was just done.
        limits.maxBytes = 1000;
        f.history->setLimits(limits);
        f.editor->deleteBlock(f.id(1));
        QCOMPARE(f.steps().undoCount(), 1);
        QVERIFY(f.history->undo());
        QCOMPARE(f.document().blocks.size(), 4);
    }

    void oneHistoryAcrossDocuments_data()
    {
        // Commands: "type WORD" (at the end of the open document's body), "tick X"
        // (an item's tick in the tasks panel; X the document's first letter), "check D"
        // (the same tick in the editor), "add" (the panel's quick-add), "remove X" (the
        // document deleted), "undo", "redo", and "undo none" / "redo none" for a key
        // that must find nothing to do. Each is 100 ms after the one before, well
        // within the pause that ends a burst of typing.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("after"); // the state after each command
        // Takes each command paired with the state it leads to, so they can be read side by side,
        // and splits them into the two lists the columns need.
        const auto row = [](const char* name, QList<std::pair<const char*, const char*>> steps) {
            QStringList script, after;
            for (const auto& [command, state] : steps) {
                script.append(QString::fromUtf8(command));
                after.append(QString::fromUtf8(state));
            }
            QTest::newRow(name) << script << after;
        };
        row("editor, then panel",
            {{"type five", "one five; D[-] G[-] C[-]"}, {"tick G", "one five; D[-] G[x] C[-]"},
                {"undo", "one five; D[-] G[-] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"redo", "one five; D[-] G[-] C[-]"}, {"redo", "one five; D[-] G[x] C[-]"},
                {"redo none", "one five; D[-] G[x] C[-]"}});
        row("panel, then editor",
            {{"tick G", "one; D[-] G[x] C[-]"}, {"type five", "one five; D[-] G[x] C[-]"},
                {"undo", "one; D[-] G[x] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"undo none", "one; D[-] G[-] C[-]"}, {"redo", "one; D[-] G[x] C[-]"},
                {"redo", "one five; D[-] G[x] C[-]"}});
        row("two other documents",
            {{"tick G", "one; D[-] G[x] C[-]"}, {"tick C", "one; D[-] G[x] C[x]"},
                {"undo", "one; D[-] G[x] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"redo", "one; D[-] G[x] C[-]"}, {"redo", "one; D[-] G[x] C[x]"}});
        // The second word comes 200 ms after the first, in the same block. The tick in the other
        // document is what keeps them apart.
        row("typing on after a change elsewhere is a step of its own",
            {{"type five", "one five; D[-] G[-] C[-]"}, {"tick G", "one five; D[-] G[x] C[-]"},
                {"type six", "one five six; D[-] G[x] C[-]"}, {"undo", "one five; D[-] G[x] C[-]"},
                {"undo", "one five; D[-] G[-] C[-]"}, {"undo", "one; D[-] G[-] C[-]"}});
        // Both steps are undone first, one in each of two documents. The new change in a third
        // must end the redo of both.
        row("a new change after undo ends every redo",
            {{"type five", "one five; D[-] G[-] C[-]"}, {"tick G", "one five; D[-] G[x] C[-]"},
                {"undo", "one five; D[-] G[-] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"tick C", "one; D[-] G[-] C[x]"}, {"redo none", "one; D[-] G[-] C[x]"},
                {"undo", "one; D[-] G[-] C[-]"}, {"undo none", "one; D[-] G[-] C[-]"}});
        row("typing after undo elsewhere ends its redo",
            {{"tick G", "one; D[-] G[x] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"type five", "one five; D[-] G[-] C[-]"}, {"redo none", "one five; D[-] G[-] C[-]"}});
        // The quick-add puts its item into the open document, behind the first: "D[x-]". The tick
        // from the panel and the one from the editor are undone in the order they were made.
        row("the panel and the editor share the open document's steps",
            {{"type five", "one five; D[-] G[-] C[-]"}, {"tick D", "one five; D[x] G[-] C[-]"},
                {"add", "one five; D[x-] G[-] C[-]"}, {"check D", "one five; D[--] G[-] C[-]"},
                {"undo", "one five; D[x-] G[-] C[-]"}, {"undo", "one five; D[x] G[-] C[-]"},
                {"undo", "one five; D[-] G[-] C[-]"}, {"undo", "one; D[-] G[-] C[-]"}});
        // A deletion is a step: undo brings the document back at its place, and then
        // its own steps.
        row("a deleted document comes back, then its steps",
            {{"type five", "one five; D[-] G[-] C[-]"}, {"tick G", "one five; D[-] G[x] C[-]"},
                {"remove G", "one five; D[-] C[-]"}, {"undo", "one five; D[-] G[x] C[-]"},
                {"undo", "one five; D[-] G[-] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"undo none", "one; D[-] G[-] C[-]"}, {"redo", "one five; D[-] G[-] C[-]"},
                {"redo", "one five; D[-] G[x] C[-]"}, {"redo", "one five; D[-] C[-]"},
                {"redo none", "one five; D[-] C[-]"}});
        // The deleted document's own undone tick can no longer be redone either. What redo finds
        // in the end is the deletion.
        row("a deletion ends every redo, and is redone itself",
            {{"tick G", "one; D[-] G[x] C[-]"}, {"tick C", "one; D[-] G[x] C[x]"},
                {"undo", "one; D[-] G[x] C[-]"}, {"undo", "one; D[-] G[-] C[-]"},
                {"remove G", "one; D[-] C[-]"}, {"redo none", "one; D[-] C[-]"},
                {"undo", "one; D[-] G[-] C[-]"}, {"redo", "one; D[-] C[-]"}});
        row("two deletions come back newest first",
            {{"remove G", "one; D[-] C[-]"}, {"remove C", "one; D[-]"}, {"undo", "one; D[-] C[-]"},
                {"undo", "one; D[-] G[-] C[-]"}, {"undo none", "one; D[-] G[-] C[-]"}});
    }

    // Plays a script on three documents and compares the full state after each command, so a step
    // applied to the wrong document is caught at once and not at the end.
    void oneHistoryAcrossDocuments()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, after);
        DocumentsFixture f;
        QCOMPARE(f.described(), QStringLiteral("one; D[-] G[-] C[-]"));
        for (qsizetype i = 0; i < script.size(); ++i) {
            const QStringList words = script[i].split(u' ');
            const QString& command = words[0];
            // Gives a null letter for commands of one word, where there is nothing to index. For
            // "type" and "undo none" a letter is read but not used.
            const QChar letter = words.value(1).isEmpty() ? QChar() : words[1].front();
            f.ms += 100;
            if (command == u"type") {
                // Adds to the text the document holds now, so typing goes on correctly after an
                // undo: "one" becomes "one five", then "one five six".
                const QString text = f.document(u'D')->blocks.at(1).content.toString() + u' ' + words[1];
                f.editor->handleTextChange(f.blockId(u'D', 1), text, int(text.size()));
            } else if (command == u"tick") {
                // The panel addresses the item by document, block and item, so it can reach
                // documents that are not open.
                f.panel->taskList()->toggleTodo(
                    idText(f.ids[letter]), f.blockId(letter, 2), f.itemId(letter));
            } else if (command == u"check") {
                // The editor has no document argument; the letter has to be that of its own
                // document, D.
                f.editor->toggleTodo(f.blockId(letter, 2), f.itemId(letter));
            } else if (command == u"add") {
                QVERIFY(f.panel->submitQuickTask(QStringLiteral("Call back")));
            } else if (command == u"remove") {
                f.state->permanentlyDeleteDocument(*f.document(letter));
            } else if (command == u"undo" || command == u"redo") {
                // With "none" the call itself must report that there was nothing to do, besides
                // leaving the state as it was.
                const bool expected = words.value(1) != u"none";
                QCOMPARE(command == u"undo" ? f.history->undo() : f.history->redo(), expected);
            }
            QVERIFY2(f.described() == after[i],
                qPrintable(QStringLiteral("after \"%1\": %2").arg(script[i], f.described())));
            // The open document stays open whichever document a step belongs to.
            QCOMPARE(f.state->openDocumentID(), std::optional(f.ids[u'D']));
        }
        // Every step was stored whole: the file reads back as the state holds it.
        f.state->flushPendingSave();
        // Reads the file itself, after the pending save was forced out, so changes made in memory
        // without being stored would show here.
        const StoreFile::LoadResult stored = StoreFile::load(f.state->storePath());
        QCOMPARE(stored.status, StoreFile::LoadResult::Status::loaded);
        QCOMPARE(stored.documents.size(), f.state->documents().size());
        for (qsizetype i = 0; i < stored.documents.size(); ++i)
            QCOMPARE(describe(stored.documents[i].blocks), describe(f.state->documents()[i].blocks));
    }

    // Covers the open document, a closed one, and a closed one whose store file changes between
    // the deletion and the undo.
    void deletionComesBack_data()
    {
        QTest::addColumn<QChar>("deleted");
        QTest::addColumn<bool>("externalChange");
        QTest::newRow("the open document") << QChar(u'D') << false;
        QTest::newRow("another document") << QChar(u'G') << false;
        // The next save keeps the other program's file aside, and what it added is
        // merged in.
        QTest::newRow("after another program replaced the store") << QChar(u'G') << true;
    }

    // A deletion undone brings the document back whole: its id, its blocks and
    // pictures, its place in the list, open again if it was; its earlier steps follow.
    void deletionComesBack()
    {
        QFETCH(QChar, deleted);
        QFETCH(bool, externalChange);
        DocumentsFixture f;
        const QUuid id = f.ids[deleted];
        // Changes a copy and hands it back, which makes one step before the deletion. The last
        // lines of the test undo that step.
        TovraDocument withPicture = *f.document(deleted);
        withPicture.blocks.append(makeImage(true));
        f.state->updateDocument(withPicture);
        // Copied out of the state, as the document there is about to be deleted.
        const TovraDocument before = *f.document(deleted);
        const int place = f.state->indexOfDocument(id);
        const bool wasOpen = f.state->openDocumentID() == id;
        QSignalSpy notices(f.history, &EditHistory::restoredElsewhere);
        QSignalSpy keptAside(f.state.get(), &AppState::externalCopyKept);

        f.state->permanentlyDeleteDocument(before);
        QVERIFY(!f.document(deleted));
        QVERIFY(f.history->canUndo());
        if (externalChange) {
            // Stores the deletion first, so that the file written next is the other program's and
            // no save of ours is still due.
            f.state->flushPendingSave();
            const TovraDocument foreign = TovraDocument::make(Space::work, 5);
            // The file now holds the two remaining documents and a new one. The state does not
            // know of the new one until it saves again.
            QVERIFY(!StoreFile::write(f.state->storePath(),
                encodeDocuments(f.state->documents() + QList<TovraDocument>({foreign}))));
        }

        QVERIFY(f.history->undo());
        const TovraDocument* back = f.document(deleted);
        QVERIFY(back);
        // The place is the index noted before the deletion; coming back at the end of the list
        // would fail here.
        QCOMPARE(f.state->indexOfDocument(id), place);
        QVERIFY(DocumentHistory::sameBlocks(*back, before));
        QCOMPARE(back->blocks.last().imageData->bytes(), before.blocks.last().imageData->bytes());
        QCOMPARE(f.state->openDocumentID() == id, wasOpen);
        // The open document returns to view by being opened, so a notice would add nothing. One
        // that comes back unseen is announced by its title.
        if (wasOpen) {
            QVERIFY(notices.isEmpty());
        } else {
            QCOMPARE(notices.size(), 1);
            QCOMPARE(
                notices.first().first().toString(), QStringLiteral("Brought back \u201CGroceries\u201D"));
        }
        // This save meets the changed file: one copy is kept aside, and the document the other
        // program added joins the list.
        f.state->flushPendingSave();
        QCOMPARE(keptAside.size(), externalChange ? 1 : 0);
        const StoreFile::LoadResult stored = StoreFile::load(f.state->storePath());
        QCOMPARE(stored.status, StoreFile::LoadResult::Status::loaded);
        // Three documents as at launch, and the foreign one where there was another program.
        QCOMPARE(stored.documents.size(), externalChange ? 4 : 3);
        // The restored document keeps its index in the file even with the foreign one merged in.
        QCOMPARE(stored.documents[place].id, id);
        QCOMPARE(stored.documents[place].blocks.last().imageData->bytes(),
            before.blocks.last().imageData->bytes());

        // The picture added before the deletion is the next step back.
        QVERIFY(f.history->undo());
        // One block fewer: the history from before the deletion still fits the restored document.
        QCOMPARE(f.document(deleted)->blocks.size(), before.blocks.size() - 1);
    }

    void undoElsewhereSaysSo()
    {
        DocumentsFixture f;
        QSignalSpy notices(f.history, &EditHistory::restoredElsewhere);
        QSignalSpy reveal(f.editor.get(), &EditorController::revealRequested);
        // Kept as text, not as a pointer, so it still describes the old blocks after the tick.
        const QString groceries = describe(f.document(u'G')->blocks);
        f.editor->handleTextChange(f.blockId(u'D', 1), QStringLiteral("one five"), 8);
        f.editor->setFocusedBlockID(f.blockId(u'D', 1));
        // The newest step now belongs to a document the editor does not show, while the caret
        // stays in the open one.
        f.panel->taskList()->toggleTodo(idText(f.ids[u'G']), f.blockId(u'G', 2), f.itemId(u'G'));

        // The other document goes back as it was, and says so; the editor's caret stays.
        QVERIFY(f.history->undo());
        QCOMPARE(describe(f.document(u'G')->blocks), groceries);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(
            notices.takeFirst().at(0).toString(), QStringLiteral("Undid a change in \u201CGroceries\u201D"));
        // No block was to be shown, as the editor does not display the changed document.
        QCOMPARE(reveal.count(), 0);
        QCOMPARE(f.editor->focusedBlockID(), f.blockId(u'D', 1));

        // A step of the open document shows in the editor, as ever, and needs no notice.
        QVERIFY(f.history->undo());
        // This undo takes back the typing in the open document, which the editor shows by itself.
        QCOMPARE(reveal.count(), 1);
        QVERIFY(f.history->redo());
        QCOMPARE(reveal.count(), 2);
        // Still none: neither the undo nor the redo in the open document gave a notice. The next
        // redo ticks the item in the other one again.
        QCOMPARE(notices.count(), 0);
        QVERIFY(f.history->redo());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(
            notices.takeFirst().at(0).toString(), QStringLiteral("Redid a change in \u201CGroceries\u201D"));
    }

    void stepsOutliveTheOpenDocument()
    {
        HistoryFixture f(richDocument());
        QSignalSpy notices(f.history, &EditHistory::restoredElsewhere);
        f.type(1, QStringLiteral("Hello there"), 0);
        // A new document opens and gets a checklist.
        const QUuid first = f.documentId;
        // Opens the new document; the fixture's editor and its id stay with the first.
        f.state->createDocument(Space::work);
        TovraDocument other = *f.state->openDocument();
        Block sticky = Block::make(BlockType::Sticky);
        sticky.todos = QList<TodoItem> {TodoItem::make(QStringLiteral("Elsewhere"))};
        other.blocks.append(sticky);
        // Stores the checklist as a third block, which is one step of the new document.
        f.state->updateDocument(other);
        QVERIFY(f.history->undo());
        // Back to the heading and body the document was created with, while the first document
        // keeps its typed text.
        QCOMPARE(f.state->openDocument()->blocks.size(), 2);
        QCOMPARE(f.state->documentById(first)->blocks[1].content, QStringLiteral("Hello there"));
        // The typing before it, in the document no longer open, comes next.
        QVERIFY(f.history->undo());
        QCOMPARE(f.state->documentById(first)->blocks[1].content, QStringLiteral("Hello"));
        QCOMPARE(f.state->openDocumentID(), std::optional(other.id));
        // One notice for two undos: the first changed the open document, the second the one that
        // is closed.
        QCOMPARE(notices.count(), 1);
        QVERIFY(!f.history->canUndo());
        // Deleting a document is a new step: it ends what could be redone, keeps the
        // document's steps, and undo brings it back as it was.
        f.state->permanentlyDeleteDocument(*f.state->documentById(first));
        // The history outlives the document it belongs to, or the steps could not follow once the
        // deletion is undone.
        QVERIFY(f.history->historyOf(first));
        QVERIFY(!f.history->canRedo());
        QVERIFY(f.history->undo());
        QCOMPARE(f.state->documentById(first)->blocks[1].content, QStringLiteral("Hello"));
        QCOMPARE(f.state->openDocumentID(), std::optional(other.id));
        QVERIFY(f.history->redo());
        // Redoing a deletion deletes the document again.
        QVERIFY(!f.state->documentById(first));
    }
};

// As with the file drop tests, the result is the number of failures, with 0 for success.
int runHistoryTests(int argc, char** argv)
{
    HistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history.moc"
