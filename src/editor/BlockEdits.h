// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QString>
#include <QUuid>
#include <optional>

// The editor's changes to a document, as pure functions over a copy. Each says
// whether the copy should be handed to AppState::updateDocument and where the
// caret goes; the controller does the handing and the focusing.
namespace BlockEdits {

// Where the caret should land after an edit.
struct Focus {
    QUuid blockId;
    int cursorPosition = -1; // -1: at the end of the text
};

struct Outcome {
    bool write = false; // hand the copy to updateDocument
    std::optional<Focus> focus;
    // The checklist item of the edited block that takes the caret instead.
    std::optional<QUuid> focusTodo;
};

// The text field of blockId reported text; drawnType and drawnContent are the
// block as the field last showed it, cursorPosition is the caret in text (or -1).
// Shortcuts in an empty body block, a split at the first typed line break, or a
// plain store; an unchanged text writes nothing.
[[nodiscard]] Outcome applyTextChange(TovraDocument& document, const QUuid& blockId, BlockType drawnType,
    const BlockText& drawnContent, const BlockText& text, int cursorPosition = -1);

// Whether the text would convert the block or split it, rather than just be stored.
// Reads no long text: a shortcut is a few characters, and whether a text holds a line
// feed is known piece by piece.
[[nodiscard]] bool restructures(BlockType drawnType, const BlockText& drawnContent, const BlockText& text);

// The block a typed prefix turns a body block into, if the text is one.
[[nodiscard]] std::optional<BlockType> shortcutFor(const QString& text);
// The same without joining a long text (a shortcut is a few characters).
[[nodiscard]] std::optional<BlockType> shortcutFor(const BlockText& text);

// Blocks pasted into a text block over its text [from, to): the block is split there
// as Return splits it, the text before staying in it and the text after going into a
// body block after the pasted ones; a part left empty is no block. The caret goes to
// the end of the last pasted block, or into an empty body block after it when that
// holds no text.
[[nodiscard]] Outcome pasteBlocks(
    TovraDocument& document, const QUuid& blockId, int from, int to, QList<Block> pasted);

// A new block appended at the end; a checklist card starts with one empty item.
[[nodiscard]] Block appendNewBlock(TovraDocument& document, BlockType type);

// Removes every block with the id, unless the document would lose its last block.
[[nodiscard]] bool deleteBlock(TovraDocument& document, const QUuid& blockId);

// Switches an image between inline and banner. Returns whether it became a
// banner, or nullopt when nothing changed.
[[nodiscard]] std::optional<bool> toggleFullWidth(TovraDocument& document, const QUuid& blockId);

[[nodiscard]] bool setBannerTitle(TovraDocument& document, const QUuid& blockId, const QString& title);

// Backspace in an empty text block after another text block removes it and puts
// the caret at the end of the one before.
[[nodiscard]] Outcome removeEmptyTextBlock(TovraDocument& document, const QUuid& blockId);

// The nearest text block before (step -1) or after (step 1) the block.
[[nodiscard]] std::optional<QUuid> neighbourTextBlock(
    const TovraDocument& document, const QUuid& blockId, int step);

// Checklist items of a sticky card.
[[nodiscard]] bool addTodo(TovraDocument& document, const QUuid& blockId);
[[nodiscard]] bool toggleTodo(TovraDocument& document, const QUuid& blockId, const QUuid& todoId);
[[nodiscard]] bool setTodoText(
    TovraDocument& document, const QUuid& blockId, const QUuid& todoId, const QString& text);
[[nodiscard]] bool deleteTodo(TovraDocument& document, const QUuid& blockId, const QUuid& todoId);

[[nodiscard]] bool setImageData(TovraDocument& document, const QUuid& blockId, const ImageData& data);

// The first empty text block, where the caret goes when the editor appears.
[[nodiscard]] std::optional<QUuid> firstEmptyTextBlock(const TovraDocument& document);

[[nodiscard]] bool firstBlockIsBanner(const TovraDocument& document);
}
