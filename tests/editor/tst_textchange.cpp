// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"

#include <QSignalSpy>

// Typing into a text block: stored as typed, the five shortcuts of a body block,
// the split at a line break with the caret where it was, and Backspace/Up/Down.
class TextChangeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows type into the second block of a document whose first is the heading "Title", which
    // is why expectedTypes starts with textLarge throughout. The text is handed over in one call,
    // as the whole content of the block and not key by key.
    void shortcuts_data()
    {
        QTest::addColumn<QString>("blockType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedTypes");
        QTest::addColumn<QString>("expectedContent");
        QTest::addColumn<int>("focusIndex"); // -1: the caret is not moved

        // The prefix is used up: the block itself becomes the heading, its content ends empty, and
        // the caret is asked for in that same block, index 1.
        QTest::newRow("heading") << "textSmall"
                                 << "# "
                                 << "textLarge,textLarge"
                                 << "" << 1;
        QTest::newRow("quote") << "textSmall"
                               << "> "
                               << "textLarge,quote"
                               << "" << 1;
        // The third accent is enough without a space. The next row starts again from an empty
        // body, so it shows that the variant with a space is taken as well and that the space is
        // not left behind as content.
        QTest::newRow("code at the third accent") << "textSmall"
                                                  << "```"
                                                  << "textLarge,code"
                                                  << "" << 1;
        QTest::newRow("code with a space") << "textSmall"
                                           << "``` "
                                           << "textLarge,code"
                                           << "" << 1;
        // A divider takes no text, so a body is added below it and the caret goes there: index 2,
        // not the converted block at index 1.
        QTest::newRow("divider adds a body") << "textSmall"
                                             << "---"
                                             << "textLarge,divider,textSmall"
                                             << "" << 2;
        QTest::newRow("divider with a space") << "textSmall"
                                              << "--- "
                                              << "textLarge,divider,textSmall"
                                              << "" << 2;
        QTest::newRow("checklist") << "textSmall"
                                   << "[] "
                                   << "textLarge,sticky"
                                   << "" << -1;
        QTest::newRow("checklist with a space") << "textSmall"
                                                << "[ ] "
                                                << "textLarge,sticky"
                                                << "" << -1;
        // A near miss stays ordinary text: the characters typed are kept as the content, the type
        // is unchanged and no focus is requested.
        QTest::newRow("two number signs") << "textSmall"
                                          << "## "
                                          << "textLarge,textSmall"
                                          << "## " << -1;
        QTest::newRow("dash and space") << "textSmall"
                                        << "- "
                                        << "textLarge,textSmall"
                                        << "- " << -1;
        // A prefix counts when it is the block's whole text. With "hello" behind it, "# " stays in
        // the content and the body remains a body.
        QTest::newRow("prefix before text") << "textSmall"
                                            << "# hello"
                                            << "textLarge,textSmall"
                                            << "# hello" << -1;
        // From here on the block is not a body. The same prefixes that convert a body are stored
        // as typed, so a heading can hold "# " and a code block can hold "```".
        QTest::newRow("heading takes it as text") << "textLarge"
                                                  << "# "
                                                  << "textLarge,textLarge"
                                                  << "# " << -1;
        QTest::newRow("quote takes it as text") << "quote"
                                                << "> "
                                                << "textLarge,quote"
                                                << "> " << -1;
        QTest::newRow("code takes it as text") << "code"
                                               << "```"
                                               << "textLarge,code"
                                               << "```" << -1;
    }

    void shortcuts()
    {
        QFETCH(QString, blockType);
        QFETCH(QString, typed);
        QFETCH(QString, expectedTypes);
        QFETCH(QString, expectedContent);
        QFETCH(int, focusIndex);

        // The name in the row is dereferenced without a check, so a new row has to use a type name
        // that blockTypeFromString knows.
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Title")),
            makeBlock(*blockTypeFromString(blockType))});
        // Copied before the edit, because a conversion has to change the block in place: a
        // replacement with a new id would pass the type and content checks but fail this one.
        const QUuid original = f.block(1).id;
        QSignalSpy focus(f.editor.get(), &EditorController::focusRequested);

        f.editor->handleTextChange(f.id(1), typed, int(typed.size()));

        QCOMPARE(f.types(), typeList(expectedTypes));
        QCOMPARE(f.block(1).id, original);
        QCOMPARE(f.block(1).content, expectedContent);
        // A negative index asserts that no signal came at all; otherwise exactly one is expected,
        // so a second, redundant focus request fails the row too.
        if (focusIndex < 0) {
            QCOMPARE(focus.count(), 0);
        } else {
            QCOMPARE(focus.count(), 1);
            // The id is looked up after the edit, so index 2 of the divider rows finds the body
            // that the shortcut has just added.
            QCOMPARE(focus.first().at(0).toString(), f.id(focusIndex));
            QCOMPARE(f.editor->focusedBlockID(), f.id(focusIndex));
        }
    }

    void checklistShortcutStartsWithOneEmptyItemHoldingTheCaret()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::TextSmall)});
        QSignalSpy todoFocus(f.editor.get(), &EditorController::todoFocusRequested);
        f.editor->handleTextChange(f.id(1), QStringLiteral("[ ] "));
        // QVERIFY leaves the test function when it fails, so the dereferences below are reached
        // with a list present.
        QVERIFY(f.block(1).todos);
        QCOMPARE(f.block(1).todos->size(), 1);
        QCOMPARE(f.block(1).todos->first().text, QString());
        QVERIFY(!f.block(1).todos->first().done);
        // What is typed next goes into the item.
        QCOMPARE(todoFocus.count(), 1);
        // The arguments are the block, the item and the caret position in the item. The item's id
        // can be read only now, since the item was made by the shortcut.
        QCOMPARE(todoFocus.first(), (QVariantList {f.id(1), idText(f.block(1).todos->first().id), 0}));
    }

    void dividerShortcutAddsAPlainBody()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::TextSmall)});
        f.editor->handleTextChange(f.id(1), QStringLiteral("---"));
        // The document starts with two blocks, so index 2 exists only after the shortcut has run;
        // the reference must not be taken earlier.
        const Block& body = f.block(2);
        // The new body carries none of the optional parts a block can have, and its id differs
        // from that of the divider above it.
        QVERIFY(!body.todos && !body.imageData && !body.isFullWidth && !body.bannerTitle);
        QVERIFY(body.id != f.block(1).id);
    }

    // The cursor counts in the typed text, line feed included. The caret expected in the new block
    // is that number less the first line and its line feed: for "aX\nYb" with the cursor at 4, 4 -
    // (2 + 1) = 1.
    void lineBreakSplits_data()
    {
        QTest::addColumn<QString>("blockType");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("expectedContents");
        QTest::addColumn<QString>("expectedTypes");
        // -2 marks "no split" because -1 already has a meaning as a caret position in
        // focusRequested: the end of the text.
        QTest::addColumn<int>("expectedCursor"); // in the new block; -2: no split

        QTest::newRow("end of a heading")
            << "textLarge"
            << "Hello"
            << "Hello\n"
            << 6 << QStringList {"Hello", "", "tail"} << "textLarge,textSmall,textSmall" << 0;
        QTest::newRow("inside a heading")
            << "textLarge"
            << "Hello"
            << "Hel\nlo" << 4 << QStringList {"Hel", "lo", "tail"} << "textLarge,textSmall,textSmall" << 0;
        // The part after the break becomes a body whatever the type of the block that was split;
        // the first part keeps its type, here quote.
        QTest::newRow("quote continues in a body")
            << "quote"
            << "ab"
            << "a\nb" << 2 << QStringList {"a", "b", "tail"} << "quote,textSmall,textSmall" << 0;
        // The split happens at the first line feed alone; the second stays inside the new block.
        // The cursor at 13 lands at 13 - (3 + 1) = 9, the end of "two\nthree".
        QTest::newRow("three pasted lines")
            << "textSmall"
            << ""
            << "one\ntwo\nthree" << 13 << QStringList {"one", "two\nthree", "tail"}
            << "textSmall,textSmall,textSmall" << 9;
        QTest::newRow("paste inside text keeps the caret after it")
            << "textSmall"
            << "ab"
            << "aX\nYb" << 4 << QStringList {"aX", "Yb", "tail"} << "textSmall,textSmall,textSmall" << 1;
        // The content held a line feed before the edit, so one more is stored as text instead of
        // splitting: two blocks remain and the typed text is kept whole.
        QTest::newRow("a block already holding a line feed")
            << "textSmall"
            << "x\ny"
            << "x\ny\n"
            << 4 << QStringList {"x\ny\n", "tail"} << "textSmall,textSmall" << -2;
    }

    void lineBreakSplits()
    {
        QFETCH(QString, blockType);
        QFETCH(QString, content);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QStringList, expectedContents);
        QFETCH(QString, expectedTypes);
        QFETCH(int, expectedCursor);

        // The "tail" block shows where the new block goes: directly after the one that was split,
        // and not at the end of the document.
        EditorFixture f({makeBlock(*blockTypeFromString(blockType), content),
            makeBlock(BlockType::TextSmall, QStringLiteral("tail"))});
        QSignalSpy focus(f.editor.get(), &EditorController::focusRequested);

        f.editor->handleTextChange(f.id(0), typed, cursor);

        QCOMPARE(f.contents(), expectedContents);
        QCOMPARE(f.types(), typeList(expectedTypes));
        if (expectedCursor == -2) {
            QCOMPARE(focus.count(), 0);
        } else {
            QCOMPARE(focus.count(), 1);
            // After a split, index 1 is the new block, as "tail" has moved on to index 2.
            QCOMPARE(focus.first().at(0).toString(), f.id(1));
            QCOMPARE(focus.first().at(1).toInt(), expectedCursor);
        }
    }

    void unchangedTextWritesNothing()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge, QStringLiteral("Same"))});
        const std::optional<Timestamp> before = f.document().updatedAt;
        // The clock is moved on so that a needless write would show: without this step a rewritten
        // updatedAt could equal the old one.
        f.clock += 100;
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->handleTextChange(f.id(0), QStringLiteral("Same"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.document().updatedAt, before);
    }

    void everyChangeIsStoredAsTyped()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeBlock(BlockType::TextSmall)});
        f.clock += 5;
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        // Three different texts give three changes, none merged or trimmed. The last one, with its
        // leading spaces and closing tab, is what the block holds in the end.
        for (const QString& text : {QStringLiteral(" "), QStringLiteral("  a "), QStringLiteral("  a b\t")})
            f.editor->handleTextChange(f.id(1), text);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(f.block(1).content, QStringLiteral("  a b\t"));
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(f.clock));
        // The change is in the state at once, while saving it is still outstanding.
        QVERIFY(f.state->hasPendingSave());
    }

    void changeOfAMissingBlockIsDropped()
    {
        EditorFixture f;
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        // A freshly made id belongs to no block, as happens when a text field reports a change
        // after its block has gone.
        f.editor->handleTextChange(idText(QUuid::createUuid()), QStringLiteral("x"));
        QCOMPARE(changed.count(), 0);
    }

    void editsOfAMissingDocumentAreIgnored()
    {
        EditorFixture f;
        f.state->permanentlyDeleteDocument(f.document());
        // The editor still draws a stand-in: an empty heading and an empty body.
        QCOMPARE(f.editor->blockCount(), 2);
        // The id comes from the editor's model, so the edit below names a block that the editor
        // really shows and is still not stored.
        const QString heading
            = f.editor->blocks()->data(f.editor->blocks()->index(0), BlockListModel::BlockIdRole).toString();
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->handleTextChange(heading, QStringLiteral("Lost"));
        QCOMPARE(changed.count(), 0);
        // The edit must not bring the deleted document back or create another in its place.
        QVERIFY(f.state->documents().isEmpty());
    }

    // Removal needs an empty block with a block directly before it that can take the caret. The
    // types involved do not have to match, as the quote after code shows.
    void backspaceInAnEmptyBlock_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("removed");

        QTest::newRow("after a heading") << "textLarge,textSmall" << QStringList {"Title", ""} << 1 << true;
        QTest::newRow("after code") << "code,quote" << QStringList {"x", ""} << 1 << true;
        // The divider directly above cannot hold the caret, so the empty body stays. The heading
        // further up is not used instead, unlike with the Up key, which skips dividers.
        QTest::newRow("after a divider")
            << "textLarge,divider,textSmall" << QStringList {"T", "", ""} << 2 << false;
        // Empty, but with nothing before it to receive the caret. That the second block is empty
        // as well makes no difference.
        QTest::newRow("the first block") << "textLarge,textSmall" << QStringList {"", ""} << 0 << false;
        QTest::newRow("a block with text") << "textLarge,textSmall" << QStringList {"T", "x"} << 1 << false;
    }

    void backspaceInAnEmptyBlock()
    {
        QFETCH(QString, types);
        QFETCH(QStringList, contents);
        QFETCH(int, index);
        QFETCH(bool, removed);

        QList<Block> blocks = blocksOf(types);
        // Contents are matched to blocks by index, so a row needs as many contents as it names
        // types.
        for (int i = 0; i < blocks.size(); ++i)
            blocks[i].content = contents[i];
        EditorFixture f(blocks);
        // Taken before the removal, and left empty for the first block, which has no index before
        // it.
        const QString previous = index > 0 ? f.id(index - 1) : QString();
        QSignalSpy focus(f.editor.get(), &EditorController::focusRequested);

        QCOMPARE(f.editor->removeEmptyBlock(f.id(index)), removed);
        QCOMPARE(f.document().blocks.size(), blocks.size() - (removed ? 1 : 0));
        if (removed) {
            QCOMPARE(focus.count(), 1);
            QCOMPARE(focus.first().at(0).toString(), previous);
            QCOMPARE(focus.first().at(1).toInt(), -1); // at the end of its text
        }
    }

    // Going up from index 3 passes the image and the divider and reaches 0; going down from 0 is
    // the same way back. An empty id means there is no text block in that direction: the checklist
    // at 4 does not count, and the search does not wrap around.
    void upAndDownSkipBlocksWithoutText()
    {
        EditorFixture f(blocksOf(QStringLiteral("textLarge,divider,image,textSmall,sticky")));
        QCOMPARE(f.editor->neighbourTextBlock(f.id(3), -1), f.id(0));
        QCOMPARE(f.editor->neighbourTextBlock(f.id(0), 1), f.id(3));
        QCOMPARE(f.editor->neighbourTextBlock(f.id(3), 1), QString());
        QCOMPARE(f.editor->neighbourTextBlock(f.id(0), -1), QString());
    }

    void appearanceFocusesTheFirstEmptyTextBlock_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<int>("focused"); // -1: nothing

        QTest::newRow("new document") << "textLarge,textSmall" << QStringList {"", ""} << 0;
        QTest::newRow("titled") << "textLarge,textSmall" << QStringList {"T", ""} << 1;
        QTest::newRow("all text filled") << "textLarge,textSmall" << QStringList {"T", "b"} << -1;
        // The divider's content is empty too, yet the search passes it and takes the code block at
        // index 1.
        QTest::newRow("dividers do not count") << "divider,code" << QStringList {"", ""} << 1;
    }

    void appearanceFocusesTheFirstEmptyTextBlock()
    {
        QFETCH(QString, types);
        QFETCH(QStringList, contents);
        QFETCH(int, focused);
        QList<Block> blocks = blocksOf(types);
        for (int i = 0; i < blocks.size(); ++i)
            blocks[i].content = contents[i];
        EditorFixture f(blocks);
        f.editor->focusOnAppearance();
        // With no empty text block nothing gets the focus, which shows as an empty id.
        QCOMPARE(f.editor->focusedBlockID(), focused < 0 ? QString() : f.id(focused));
    }
};

// Returns the result of qExec, which is 0 when the tests pass, so the caller has to take it into
// its own exit code.
int runTextChangeTests(int argc, char** argv)
{
    TextChangeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textchange.moc"
