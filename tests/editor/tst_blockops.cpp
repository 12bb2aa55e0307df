// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorTestSupport.h"
#include "SteppedTimer.h"

#include <QSignalSpy>

// Adding, deleting and the banner: where blocks go, what the hover button may
// delete, every rule of switching an image to and from a banner, and the caret.
class BlockOperationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function and data row, also after a
    // failed one. Manual time therefore never leaks into another test, and delays pass here by
    // calls to advance instead of by waiting.
    void init() { ManualTime::setEnabled(true); }
    void cleanup() { ManualTime::setEnabled(false); }

    void addBlock_data()
    {
        QTest::addColumn<QString>("type");
        // True for the types a user types text into; the others must leave the caret where it was.
        QTest::addColumn<bool>("takesTheCaret");
        for (const char* type : {"textLarge", "textSmall", "quote", "code"})
            QTest::newRow(type) << type << true;
        for (const char* type : {"divider", "image", "sticky"})
            QTest::newRow(type) << type << false;
    }

    void addBlock()
    {
        QFETCH(QString, type);
        QFETCH(bool, takesTheCaret);
        EditorFixture f(
            {makeBlock(BlockType::TextLarge, QStringLiteral("T")), makeBlock(BlockType::TextSmall)});
        // The caret starts in a block other than the new one, so staying and moving give different
        // ids below.
        f.editor->setFocusedBlockID(f.id(0));
        QSignalSpy scroll(f.editor.get(), &EditorController::scrollTargetChanged);

        f.editor->addBlock(*blockTypeFromString(type));

        QCOMPARE(f.document().blocks.size(), 3);
        const Block& added = f.block(2);
        QCOMPARE(blockTypeString(added.type), type);
        QCOMPARE(added.content, QString());
        // A sticky starts with a list of one empty, open to-do. For the other types the list must
        // be absent, which is not the same as empty.
        QCOMPARE(added.todos.has_value(), type == u"sticky");
        if (added.todos) {
            QCOMPARE(added.todos->size(), 1);
            QCOMPARE(added.todos->first().text, QString());
            QVERIFY(!added.todos->first().done);
        }
        // These optional values must be absent, not set to false or to an empty text.
        QVERIFY(!added.imageData && !added.isFullWidth && !added.bannerTitle);
        QCOMPARE(f.editor->scrollTarget(), f.id(2));
        QCOMPARE(f.editor->changeAnimation(), EditorController::ChangeAnimation::Added);

        // The caret moves a moment later, and only into a text block: into any other
        // block it has not moved well after that moment.
        QCOMPARE(f.editor->focusedBlockID(), f.id(0));
        QSignalSpy focus(f.editor.get(), &EditorController::focusRequested);
        // Stops one millisecond short of the delay, where nothing may have happened yet; the
        // single millisecond after it must trigger the request. Together they pin the delay
        // exactly.
        ManualTime::advance(EditorController::focusAfterAddMs - 1);
        QCOMPARE(focus.count(), 0);
        QCOMPARE(f.editor->focusedBlockID(), f.id(0));
        ManualTime::advance(1);
        QCOMPARE(focus.count(), takesTheCaret ? 1 : 0);
        // A second full delay passes, so a late request into a divider, image or sticky would show
        // up here.
        ManualTime::advance(EditorController::focusAfterAddMs);
        QCOMPARE(f.editor->focusedBlockID(), takesTheCaret ? f.id(2) : f.id(0));

        // The same target again is announced again once the view has cleared it.
        f.editor->clearScrollTarget();
        QCOMPARE(f.editor->scrollTarget(), QString());
        scroll.clear();
        f.editor->addBlock(*blockTypeFromString(type));
        QCOMPARE(scroll.count(), 1);
    }

    void addBlockGoesLastWhateverHasTheCaret()
    {
        EditorFixture f(blocksOf(QStringLiteral("textLarge,textSmall,textSmall")));
        // With the caret in the first block, an insertion after the caret would put the images at
        // 1 and 2; they are expected at 3 and 4.
        f.editor->focusBlock(f.id(0));
        f.editor->addBlock(BlockType::Image);
        f.editor->addBlock(BlockType::Image);
        QCOMPARE(f.types(), typeList(QStringLiteral("textLarge,textSmall,textSmall,image,image")));
        // Two blocks of the same type added in a row need ids of their own, since edits find a
        // block by its id.
        QVERIFY(f.block(3).id != f.block(4).id);
    }

    // The hover button and the context menu differ only on the heading on top.
    void canDelete_data()
    {
        QTest::addColumn<BlockType>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        // The two expected answers differ in one row below, the heading at index 0 of 8: the
        // button refuses it and the menu allows it.
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("byMenu");

        QTest::newRow("heading on top of many") << BlockType::TextLarge << 0 << 8 << false << true;
        QTest::newRow("heading further down") << BlockType::TextLarge << 3 << 4 << true << true;
        QTest::newRow("body on top") << BlockType::TextSmall << 0 << 2 << true << true;
        QTest::newRow("image") << BlockType::Image << 1 << 2 << true << true;
        // With a count of 1 both gestures refuse, whatever the type, so a document keeps at least
        // one block.
        QTest::newRow("the only block") << BlockType::TextSmall << 0 << 1 << false << false;
        QTest::newRow("the only heading") << BlockType::TextLarge << 0 << 1 << false << false;
        QTest::newRow("the only divider") << BlockType::Divider << 0 << 1 << false << false;
    }

    void canDelete()
    {
        QFETCH(BlockType, type);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(bool, byButton);
        QFETCH(bool, byMenu);
        using Gesture = EditorController::DeleteGesture;
        // A static function of type, index and count, so the rules are tested without a document.
        QCOMPARE(EditorController::canDelete(type, index, count, Gesture::HoverButton), byButton);
        QCOMPARE(EditorController::canDelete(type, index, count, Gesture::ContextMenu), byMenu);
    }

    void deleteBlock()
    {
        EditorFixture f(blocksOf(QStringLiteral("textLarge,textSmall,divider")));
        f.editor->focusBlock(f.id(1));
        // Kept as an id, because deleting the heading moves this block from index 1 to 0.
        const QString focused = f.editor->focusedBlockID();
        // The menu may delete the heading on top; the focus stays as it was.
        f.editor->deleteBlock(f.id(0), EditorController::ChangeAnimation::Smooth);
        QCOMPARE(f.types(), typeList(QStringLiteral("textSmall,divider")));
        QCOMPARE(f.editor->focusedBlockID(), focused);
        QCOMPARE(f.editor->changeAnimation(), EditorController::ChangeAnimation::Smooth);

        // Index 1 is the divider now that the heading is gone.
        f.editor->deleteBlock(f.id(1), EditorController::ChangeAnimation::Deleted);
        QCOMPARE(f.types(), typeList(QStringLiteral("textSmall")));

        // The last block stays.
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->deleteBlock(f.id(0));
        QCOMPARE(f.document().blocks.size(), 1);
        // Refusing the last block writes nothing at all, unlike the delete of an unknown id in the
        // next test, which still updates the document's time.
        QCOMPARE(changed.count(), 0);
    }

    void deletingAMissingBlockStillStampsTheDocument()
    {
        EditorFixture f(blocksOf(QStringLiteral("textLarge,textSmall")));
        // The clock goes from 1000 to 1010, so a new stamp can be told from the one set when the
        // fixture was made.
        f.clock += 10;
        f.editor->deleteBlock(idText(QUuid::createUuid()));
        QCOMPARE(f.document().blocks.size(), 2);
        QCOMPARE(f.document().updatedAt, std::optional<Timestamp>(f.clock));
    }

    void toggleFullWidth_data()
    {
        // A row gives the blocks, the index of the image to switch, the types expected afterwards
        // and the index where that image must end up.
        QTest::addColumn<QList<Block>>("blocks");
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("expectedTypes");
        QTest::addColumn<int>("expectedImageIndex");

        // The rows share these blocks and their ids, which is harmless as each row gets its own
        // fixture and store.
        const Block emptyHeading = makeBlock(BlockType::TextLarge);
        const Block titled = makeBlock(BlockType::TextLarge, QStringLiteral("Title"));
        const Block body = makeBlock(BlockType::TextSmall);
        const Block inlineImage = makeImage(true);
        const Block banner = makeImage(true, true);

        // The heading at 0 is dropped and the image goes from 2 to 0, leaving the body at 1.
        QTest::newRow("fresh document: the empty heading gives way")
            << QList<Block> {emptyHeading, body, inlineImage} << 2 << "image,textSmall" << 0;
        QTest::newRow("heading with text stays below")
            << QList<Block> {titled, body, inlineImage} << 2 << "image,textLarge,textSmall" << 0;
        // The heading holds a space, a tab and a no-break space. It still counts as empty and is
        // removed.
        QTest::newRow("spaces and tabs count as empty")
            << QList<Block> {makeBlock(BlockType::TextLarge, QStringLiteral(" \t\u00a0")), inlineImage} << 1
            << "image" << 0;
        // QString::trimmed would strip the line break too and drop this heading, so the emptiness
        // test must not be built on it.
        QTest::newRow("a line break is not trimmed")
            << QList<Block> {makeBlock(BlockType::TextLarge, QStringLiteral("\n")), inlineImage} << 1
            << "image,textLarge" << 0;
        // Giving way is for an empty heading; an empty body is kept and moves down to 1.
        QTest::newRow("an empty body on top stays")
            << QList<Block> {body, inlineImage} << 1 << "image,textSmall" << 0;
        // Without the banner the document would start with a picture, so an empty heading is put
        // at 0 and the image moves to 1. In the next row a heading is already there.
        QTest::newRow("off at the top adds a heading")
            << QList<Block> {banner, body} << 0 << "textLarge,image,textSmall" << 1;
        QTest::newRow("off after a heading adds nothing")
            << QList<Block> {titled, banner} << 1 << "textLarge,image" << 1;
    }

    void toggleFullWidth()
    {
        QFETCH(QList<Block>, blocks);
        QFETCH(int, image);
        QFETCH(QString, expectedTypes);
        QFETCH(int, expectedImageIndex);

        EditorFixture f(blocks);
        const QString imageId = f.id(image);
        // Read before the switch, while the index from the table still points at the image.
        const bool wasFull = f.block(image).fullWidth();

        f.editor->toggleFullWidth(imageId);

        QCOMPARE(f.types(), typeList(expectedTypes));
        QCOMPARE(f.id(expectedImageIndex), imageId);
        // Switching off stores an explicit false, not an absent value, so comparing the optional
        // is stricter than asking fullWidth().
        QCOMPARE(f.block(expectedImageIndex).isFullWidth, std::optional<bool>(!wasFull));
        QCOMPARE(f.editor->firstBlockIsBanner(), !wasFull);
        // True for one row, "off at the top adds a heading": the document began with an image, so
        // the heading now on top is new and must be empty.
        if (expectedTypes.startsWith(u"textLarge") && blocks.first().type != BlockType::TextLarge)
            QCOMPARE(f.block(0).content, QString());

        // A new banner gets the caret in its title field a moment later; a banner
        // turned back into a picture never does.
        QSignalSpy focus(f.editor.get(), &EditorController::focusRequested);
        // As with an added block, one millisecond before the delay and one at it fix the moment.
        // For a banner switched off, both counts stay 0.
        ManualTime::advance(EditorController::focusAfterBannerMs - 1);
        QCOMPARE(focus.count(), 0);
        ManualTime::advance(1);
        QCOMPARE(focus.count(), wasFull ? 0 : 1);
        ManualTime::advance(EditorController::focusAfterBannerMs);
        // Compares two truths: the image has the focus exactly when it has just become a banner.
        QCOMPARE(f.editor->focusedBlockID() == imageId, !wasFull);
    }

    void bannerTitleSurvivesSwitchingOffAndOn()
    {
        EditorFixture f({makeBlock(BlockType::TextLarge), makeImage(true)});
        const QString image = f.id(1);
        f.editor->toggleFullWidth(image);
        // Spaces at the ends and the line break must come back unchanged, both as the document's
        // title and after the switches.
        f.editor->setBannerTitle(image, QStringLiteral("  Trip\nNorth "));
        QCOMPARE(f.document().title(), QStringLiteral("  Trip\nNorth "));
        // Off puts a new heading on top and the image at 1; on again drops that empty heading, so
        // the image is back at 0 with the title it kept.
        f.editor->toggleFullWidth(image);
        f.editor->toggleFullWidth(image);
        QCOMPARE(f.block(0).bannerTitle, std::optional<QString>(QStringLiteral("  Trip\nNorth ")));
    }

    void bannerTitleWritesOnlyChanges()
    {
        EditorFixture f({makeImage(true, true), makeBlock(BlockType::TextSmall)});
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->setBannerTitle(f.id(0), QString()); // absent becomes empty: a change
        f.editor->setBannerTitle(f.id(0), QString());
        // An unknown id and a repeated title write nothing, so of the three calls just the first
        // one signals.
        f.editor->setBannerTitle(idText(QUuid::createUuid()), QStringLiteral("x"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.block(0).bannerTitle, std::optional<QString>(QString()));
    }

    void bannerTitleNeedsAnOpenDocument()
    {
        EditorFixture f({makeImage(true, true), makeBlock(BlockType::TextSmall)});
        const QString image = f.id(0);
        // A copy, since f.document() looks the document up in the state and has nothing to refer
        // to once it is deleted. The image's id is taken beforehand for the same reason.
        const TovraDocument kept = f.document();
        f.state->permanentlyDeleteDocument(kept);
        QVERIFY(!f.state->openDocument());
        // Attached after the deletion, so that signals from deleting are not counted.
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->setBannerTitle(image, QStringLiteral("x"));
        QCOMPARE(changed.count(), 0);
    }

    void bannerNeedsAPictureForTheLayout()
    {
        // The block has the full width flag but no bytes. The flag alone must not give the banner
        // layout.
        EditorFixture f({makeImage(false, true), makeBlock(BlockType::TextSmall)});
        QVERIFY(!f.editor->firstBlockIsBanner());
    }

    // Bytes that are no picture (an old store's) never make a banner, which would
    // draw nothing and leave the heading under the window controls: the block is not
    // offered the switch, the switch does nothing, and it can still be deleted. Bytes
    // whose header reads as a picture count as one until their decode fails.
    void nonPictureNeverBecomesABanner_data()
    {
        QTest::addColumn<QList<Block>>("blocks");
        QTest::addColumn<int>("image");
        // Tells whether the bytes pass as a picture before anyone has tried to decode them.
        QTest::addColumn<bool>("headerReads");
        QTest::newRow("inline") << QList<Block> {makeBlock(BlockType::TextLarge, QStringLiteral("T")),
            makeNonPicture()} << 1
                                << false;
        QTest::newRow("full width on top")
            << QList<Block> {makeNonPicture(true), makeBlock(BlockType::TextSmall)} << 0 << false;
        Block cutShort = makeImage(false, true);
        // A PNG keeps its size at the front, so losing the last 20 bytes leaves a readable header
        // and a picture that fails to decode.
        cutShort.imageData = ImageData::fromBytes(encodedPicture(64, 64).chopped(20));
        QTest::newRow("picture cut short, full width on top")
            << QList<Block> {cutShort, makeBlock(BlockType::TextSmall)} << 0 << true;
    }
    void nonPictureNeverBecomesABanner()
    {
        QFETCH(QList<Block>, blocks);
        QFETCH(int, image);
        QFETCH(bool, headerReads);
        EditorFixture f(blocks);
        const QString id = f.id(image);
        QCOMPARE(f.editor->canToggleFullWidth(id), headerReads);
        if (headerReads) {
            QSignalSpy revision(f.editor->pictures(), &EditorPictures::revisionChanged);
            QVERIFY(f.editor->firstBlockIsBanner());
            // The first request returns nothing yet and starts the decode. Its failure raises the
            // revision, and from then on the block counts as no picture.
            QVERIFY(f.editor->pictures()->requestImage(id, QSize(256, 0)).isNull());
            // Waits in real time with the event loop running, since the decode is not driven by
            // the manual clock.
            QTRY_COMPARE(revision.count(), 1);
            QVERIFY(!f.editor->canToggleFullWidth(id));
        }
        // From here on both kinds of row must behave alike: the bad header was refused at once,
        // the cut picture after its decode.
        QVERIFY(!f.editor->firstBlockIsBanner());

        const TovraDocument before = f.document();
        QSignalSpy changed(f.state.get(), &AppState::documentChanged);
        f.editor->toggleFullWidth(id);
        // No signal means the switch was turned down before any write, so neither the flag nor the
        // order of blocks has changed.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.document().blocks.size(), before.blocks.size());
        QCOMPARE(f.block(image).isFullWidth, before.blocks[image].isFullWidth);
        QVERIFY(!f.editor->firstBlockIsBanner());

        // The document has two blocks, so the rule about the last block does not get in the way of
        // deleting this one.
        QVERIFY(EditorController::canDelete(
            BlockType::Image, image, f.editor->blockCount(), EditorController::DeleteGesture::HoverButton));
        f.editor->deleteBlock(id);
        QCOMPARE(f.document().blocks.size(), before.blocks.size() - 1);
    }

    void hoverLeavesTheNextBlockAlone()
    {
        EditorFixture f(blocksOf(QStringLiteral("textLarge,textSmall")));
        QSignalSpy hovered(f.editor.get(), &EditorController::hoveredBlockIDChanged);
        f.editor->hoverEntered(f.id(0));
        f.editor->hoverEntered(f.id(0));
        f.editor->hoverEntered(f.id(1)); // entered the next before leaving the first
        // A late exit from a block that is no longer the hovered one is ignored; otherwise it
        // would clear the hover of block 1.
        f.editor->hoverExited(f.id(0));
        QCOMPARE(f.editor->hoveredBlockID(), f.id(1));
        f.editor->hoverExited(f.id(1));
        QCOMPARE(f.editor->hoveredBlockID(), QString());
        // The three changes are none to 0, 0 to 1 and 1 to none. The repeated enter and the late
        // exit add nothing.
        QCOMPARE(hovered.count(), 3);
    }

    void titleFollowsTheDocument()
    {
        EditorFixture f(blocksOf(QStringLiteral("textLarge,textSmall")));
        QSignalSpy title(f.editor.get(), &EditorController::titleChanged);
        // An empty heading gives the placeholder title.
        QCOMPARE(f.editor->title(), QStringLiteral("Untitled"));
        f.editor->handleTextChange(f.id(0), QStringLiteral("D"));
        f.editor->handleTextChange(f.id(1), QStringLiteral("body"));
        f.editor->handleTextChange(f.id(0), QStringLiteral("Da"));
        QCOMPARE(f.editor->title(), QStringLiteral("Da"));
        // "D" and "Da" count once each. The body edit between them leaves the title as it was and
        // must not signal.
        QCOMPARE(title.count(), 2);
    }
};

int runBlockOperationTests(int argc, char** argv)
{
    BlockOperationTest test;
    // Called through the table in main; the result is 0 when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_blockops.moc"
