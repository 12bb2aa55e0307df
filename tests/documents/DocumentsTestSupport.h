// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "TovraDocument.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Documents written in a few words: each text is one block, "# " a heading, "> " a
// quote, "` " code, "- " a checklist item (consecutive ones share a card), "= " a
// banner's title; anything else is body text.
inline QList<Block> blocksFrom(const QStringList& texts)
{
    QList<Block> blocks;
    for (const QString& text : texts) {
        const QString rest = text.mid(2);
        if (text.startsWith(u"- ")) {
            if (blocks.isEmpty() || blocks.last().type != BlockType::Sticky) {
                blocks.append(Block::make(BlockType::Sticky));
                blocks.last().todos = QList<TodoItem> {};
            }
            blocks.last().todos->append(TodoItem::make(rest));
            continue;
        }
        if (text.startsWith(u"= ")) {
            Block banner = Block::make(BlockType::Image);
            banner.isFullWidth = true;
            banner.bannerTitle = rest;
            blocks.append(banner);
            continue;
        }
        const BlockType type = text.startsWith(u"# ") ? BlockType::TextLarge
            : text.startsWith(u"> ")                  ? BlockType::Quote
            : text.startsWith(u"` ")                  ? BlockType::Code
                                                      : BlockType::TextSmall;
        Block block = Block::make(type);
        block.content = type == BlockType::TextSmall ? text : rest;
        blocks.append(block);
    }
    return blocks;
}

inline TovraDocument documentFrom(Space space, Timestamp createdAt, const QStringList& texts)
{
    TovraDocument document = TovraDocument::make(space, createdAt);
    document.blocks = blocksFrom(texts);
    return document;
}

// A state on a store in a temporary folder whose clock moves only when told.
struct StateFixture {
    QTemporaryDir dir;
    Timestamp clock = 1000;
    std::unique_ptr<AppState> state;

    StateFixture()
    {
        state = std::make_unique<AppState>(dir.filePath(QStringLiteral("data.json")));
        state->setClock([this] { return clock; });
    }
    // A new open work document holding these texts; its id.
    QUuid open(const QStringList& texts)
    {
        state->createDocument(Space::work);
        TovraDocument document = *state->openDocument();
        document.blocks = blocksFrom(texts);
        state->updateDocument(document);
        return document.id;
    }
    // Writes the store now and returns its bytes.
    QByteArray storedBytes()
    {
        state->flushPendingSave();
        QFile file(state->storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
