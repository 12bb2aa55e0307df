// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockEdits.h"

#include "TextTrim.h"

namespace BlockEdits {
namespace {
constexpr QChar lineFeed = u'\n';

TodoItem newTodo()
{
    return TodoItem::make();
}

// The non-const access detaches a block list shared with another copy of the document, so writes
// through the pointer stay in this one. The pointer holds only until a block is next inserted or
// removed.
Block* blockWithId(TovraDocument& document, const QUuid& blockId)
{
    const int index = document.indexOfBlock(blockId);
    return index < 0 ? nullptr : &document.blocks[index];
}

// Null both when the block has no checklist and when no item has the id, so callers need a single
// test.
TodoItem* todoWithId(Block& block, const QUuid& todoId)
{
    if (!block.todos)
        return nullptr;
    for (TodoItem& item : *block.todos) {
        if (item.id == todoId)
            return &item;
    }
    return nullptr;
}
}

// The whole text has to match, not just its beginning: "# " gives a heading, "# a" gives nothing.
// The forms of code and divider with a trailing space count too, for a text that arrives with the
// space already in it.
std::optional<BlockType> shortcutFor(const QString& text)
{
    if (text == u"# ")
        return BlockType::TextLarge;
    if (text == u"> ")
        return BlockType::Quote;
    if (text == u"```" || text == u"``` ")
        return BlockType::Code;
    if (text == u"---" || text == u"--- ")
        return BlockType::Divider;
    if (text == u"[] " || text == u"[ ] ")
        return BlockType::Sticky;
    return std::nullopt;
}

std::optional<BlockType> shortcutFor(const BlockText& text)
{
    constexpr qsizetype longestShortcut = 4; // "``` ", "[ ] "
    // The size is tested first, so a text of five characters or more is turned down without being
    // joined. A longer shortcut added above needs the limit raised with it, or it never matches
    // here.
    return text.size() <= longestShortcut ? shortcutFor(text.toString()) : std::nullopt;
}

bool restructures(BlockType drawnType, const BlockText& drawnContent, const BlockText& text)
{
    // Shortcuts count in a body block only: "> " typed into a quote or a code block is ordinary
    // text.
    if (drawnType == BlockType::TextSmall && shortcutFor(text))
        return true;
    // Only the first line feed splits. A block that was already drawn with one keeps any further
    // ones as part of its text.
    return text.hasLineFeed() && !drawnContent.hasLineFeed();
}

Outcome applyTextChange(TovraDocument& document, const QUuid& blockId, BlockType drawnType,
    const BlockText& drawnContent, const BlockText& typed, int cursorPosition)
{
    const int i = document.indexOfBlock(blockId);
    if (i < 0)
        return {};
    // Read before writing: an unchanged text must not even copy the block list.
    if (std::as_const(document.blocks)[i].content == typed)
        return {};
    // Most keystrokes end here, with the text stored as it came: no joined string is built and the
    // caret is left alone.
    if (!restructures(drawnType, drawnContent, typed)) {
        document.blocks[i].content = typed;
        return {true, std::nullopt, {}};
    }
    // The copy of the block list this makes has room for the block a split or a
    // divider adds: a long list is copied once, not copied and then grown.
    document.blocks.reserve(document.blocks.size() + 1);
    // Taken after the reserve, which may move the blocks in memory. An insert may shift them
    // again, so everything written through this reference comes before the insert of its branch.
    Block& block = document.blocks[i];
    const QString text = typed.toString();

    // The type the field was showing decides, as in restructures, not the type now stored in the
    // document.
    if (drawnType == BlockType::TextSmall) {
        if (const std::optional<BlockType> type = shortcutFor(text)) {
            block.type = *type;
            block.content.clear();
            switch (*type) {
            // A divider takes no text, so a new body block follows it to hold the caret.
            case BlockType::Divider: {
                const Block body = Block::make(BlockType::TextSmall);
                document.blocks.insert(i + 1, body);
                return {true, Focus {body.id, 0}, {}};
            }
            case BlockType::Sticky: {
                const TodoItem item = newTodo();
                block.todos = QList<TodoItem> {item};
                // What is typed next is the item's text.
                return {true, std::nullopt, item.id};
            }
            // Heading, quote and code keep the block and its id; only the type changes, and the
            // caret starts in the emptied text.
            default:
                return {true, Focus {blockId, 0}, {}};
            }
        }
    }

    const qsizetype lineBreak = text.indexOf(lineFeed);
    if (lineBreak >= 0 && !drawnContent.hasLineFeed()) {
        // Only the first line feed is taken out: "a\nb\nc" leaves "a" here and puts "b\nc" in the
        // new block. With "ab\ncd" and the caret at 3, the break is at 2 and the caret lands at 3
        // - 3 = 0, before "cd"; a caret before the break is also clamped to 0.
        const QString after = text.mid(lineBreak + 1);
        block.content = text.left(lineBreak);
        Block body = Block::make(BlockType::TextSmall);
        body.content = after;
        document.blocks.insert(i + 1, body);
        // The caret stays where it was in the text, now inside the new block.
        const int cursor = cursorPosition < 0
            ? -1
            : int(std::clamp<qsizetype>(cursorPosition - (lineBreak + 1), 0, after.size()));
        return {true, Focus {body.id, cursor}, {}};
    }

    block.content = typed;
    return {true, std::nullopt, {}};
}

Outcome pasteBlocks(TovraDocument& document, const QUuid& blockId, int from, int to, QList<Block> pasted)
{
    const int i = document.indexOfBlock(blockId);
    if (i < 0 || pasted.isEmpty())
        return {};
    const QString text = document.blocks[i].content.toString();
    // Positions outside the text are pulled in, and an end before the start becomes an empty
    // range: in a text of five characters, 7 to 2 becomes 5 to 5, which replaces nothing.
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    const QString before = text.left(from);
    const QString after = text.mid(to);

    QList<Block> run;
    // The copy keeps the id and type of the block, so the text before the paste stays in the same
    // block. With nothing before the paste, the old block and its id leave the document.
    if (!before.isEmpty()) {
        Block kept = document.blocks[i];
        kept.content = before;
        run.append(std::move(kept));
    }
    run.append(std::move(pasted));
    // The text after the caret goes on in a body block; after a block that holds no
    // text that block is there even when empty, for the caret.
    Focus focus {run.last().id, -1};
    // Pasting one text block P over positions 2 to 3 of "hello" gives "he", P, "lo" with the caret
    // at the end of P. If P were a divider, the caret would go to the start of "lo".
    if (!after.isEmpty() || !isTextKind(run.last().type)) {
        Block rest = Block::make(BlockType::TextSmall);
        rest.content = after;
        // Asked before the append below, after which the last block of the run would be the body
        // block itself.
        if (!isTextKind(run.last().type))
            focus = Focus {rest.id, 0};
        run.append(std::move(rest));
    }
    // The old block goes first, then the run fills its place from i upwards, so the blocks behind
    // it keep their order.
    document.blocks.remove(i);
    for (qsizetype k = 0; k < run.size(); ++k)
        document.blocks.insert(i + k, std::move(run[k]));
    return {true, focus, {}};
}

Block appendNewBlock(TovraDocument& document, BlockType type)
{
    Block block = Block::make(type);
    if (type == BlockType::Sticky)
        block.todos = QList<TodoItem> {newTodo()};
    document.blocks.append(block);
    // The returned copy has the same id as the block in the document, so the caller can find it
    // again.
    return block;
}

bool deleteBlock(TovraDocument& document, const QUuid& blockId)
{
    // The result says whether removing was allowed, not whether a block had the id.
    if (document.blocks.size() < 2)
        return false;
    document.blocks.removeIf([&blockId](const Block& block) { return block.id == blockId; });
    return true;
}

std::optional<bool> toggleFullWidth(TovraDocument& document, const QUuid& blockId)
{
    if (document.blocks.isEmpty())
        return std::nullopt;
    const int i = document.indexOfBlock(blockId);
    if (i < 0)
        return std::nullopt;
    const bool wasFull = document.blocks[i].fullWidth();
    document.blocks[i].isFullWidth = !wasFull;

    // Back to inline: the document gets a heading on top again unless it already begins with one,
    // and the picture moves down a row for it.
    if (wasFull) {
        if (document.blocks.first().type != BlockType::TextLarge)
            document.blocks.insert(0, Block::make(BlockType::TextLarge));
        return false;
    }

    const Block& first = document.blocks.first();
    // A heading of nothing but spaces and tabs gives way to the banner; one with text stays and
    // ends up below it. The id is copied because the reference ends with the removal.
    if (first.type == BlockType::TextLarge && trimmedSpacesTabs(first.content.toString()).isEmpty()) {
        const QUuid headingId = first.id;
        document.blocks.removeIf([&headingId](const Block& block) { return block.id == headingId; });
    }
    // Looked up again, as removing the heading shifts the rows: in [blank heading, text, picture]
    // the picture goes from 2 to 1, and the move then gives [picture, text].
    const int now = document.indexOfBlock(blockId);
    if (now > 0)
        document.blocks.move(now, 0);
    return true;
}

bool setBannerTitle(TovraDocument& document, const QUuid& blockId, const QString& title)
{
    Block* block = blockWithId(document, blockId);
    // A missing title differs from an empty one, so storing an empty title where there was none
    // counts as a change.
    if (!block || (block->bannerTitle && *block->bannerTitle == title))
        return false;
    block->bannerTitle = title;
    return true;
}

Outcome removeEmptyTextBlock(TovraDocument& document, const QUuid& blockId)
{
    const int i = document.indexOfBlock(blockId);
    // Covers an unknown id (-1) as well as the first block, which has none before it to take the
    // caret.
    if (i <= 0 || document.blocks.size() < 2)
        return {};
    const Block& block = document.blocks[i];
    const Block& previous = document.blocks[i - 1];
    if (!isTextKind(block.type) || !block.content.isEmpty() || !isTextKind(previous.type))
        return {};
    // Copied before the removal, which may invalidate both references.
    const QUuid previousId = previous.id;
    document.blocks.removeAt(i);
    return {true, Focus {previousId, -1}, {}};
}

std::optional<QUuid> neighbourTextBlock(const TovraDocument& document, const QUuid& blockId, int step)
{
    const int i = document.indexOfBlock(blockId);
    // A step of zero would stay on the same index, and on a block without text the loop would
    // never end.
    if (i < 0 || step == 0)
        return std::nullopt;
    for (qsizetype j = i + step; j >= 0 && j < document.blocks.size(); j += step) {
        if (isTextKind(document.blocks[j].type))
            return document.blocks[j].id;
    }
    return std::nullopt;
}

bool addTodo(TovraDocument& document, const QUuid& blockId)
{
    Block* block = blockWithId(document, blockId);
    if (!block)
        return false;
    // A block without a checklist gets an empty one first, so the append has a list to go to.
    if (!block->todos)
        block->todos = QList<TodoItem> {};
    block->todos->append(newTodo());
    return true;
}

bool toggleTodo(TovraDocument& document, const QUuid& blockId, const QUuid& todoId)
{
    Block* block = blockWithId(document, blockId);
    TodoItem* item = block ? todoWithId(*block, todoId) : nullptr;
    if (!item)
        return false;
    item->done = !item->done;
    return true;
}

bool setTodoText(TovraDocument& document, const QUuid& blockId, const QUuid& todoId, const QString& text)
{
    Block* block = blockWithId(document, blockId);
    TodoItem* item = block ? todoWithId(*block, todoId) : nullptr;
    // The same text again reports no change, so the copy is not handed on for it.
    if (!item || item->text == text)
        return false;
    item->text = text;
    return true;
}

bool deleteTodo(TovraDocument& document, const QUuid& blockId, const QUuid& todoId)
{
    Block* block = blockWithId(document, blockId);
    if (!block)
        return false;
    // Removing the last item leaves an empty checklist, not a missing one. The result is true
    // whenever the block exists, whether or not an item went.
    if (block->todos)
        block->todos->removeIf([&todoId](const TodoItem& item) { return item.id == todoId; });
    return true;
}

bool setImageData(TovraDocument& document, const QUuid& blockId, const ImageData& data)
{
    Block* block = blockWithId(document, blockId);
    if (!block)
        return false;
    // The bytes are not compared with the old ones: setting the same picture again still reports a
    // change.
    block->imageData = data;
    return true;
}

std::optional<QUuid> firstEmptyTextBlock(const TovraDocument& document)
{
    for (const Block& block : document.blocks) {
        if (isTextKind(block.type) && block.content.isEmpty())
            return block.id;
    }
    return std::nullopt;
}

bool firstBlockIsBanner(const TovraDocument& document)
{
    if (document.blocks.isEmpty())
        return false;
    const Block& first = document.blocks.first();
    // Both are needed: a full-width block without a picture is no banner.
    return first.hasImage() && first.fullWidth();
}
}
