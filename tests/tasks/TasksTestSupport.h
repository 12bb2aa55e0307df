// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "StoreCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A state on a store in a temporary folder, filled with the documents a test makes.
namespace TasksTestSupport {

inline TodoItem item(const QString& text, bool done = false)
{
    TodoItem todo = TodoItem::make(text);
    todo.done = done;
    return todo;
}

inline Block block(BlockType type, const QString& content = {}, std::optional<QList<TodoItem>> todos = {})
{
    Block b = Block::make(type);
    b.content = content;
    b.todos = std::move(todos);
    return b;
}

// A work document titled by its heading, followed by the given blocks.
inline TovraDocument document(const QString& heading, QList<Block> blocks = {}, Space space = Space::work)
{
    TovraDocument d = TovraDocument::make(space, 700000000.0);
    d.blocks = {block(BlockType::TextLarge, heading)};
    d.blocks.append(blocks);
    return d;
}

class Store {
public:
    [[nodiscard]] std::unique_ptr<AppState> open(const QList<TovraDocument>& documents)
    {
        const QString path = m_dir.filePath(QStringLiteral("data.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return nullptr;
        file.write(encodeDocuments(documents));
        file.close();
        auto state = std::make_unique<AppState>(path);
        state->setClock([this] { return now; });
        return state;
    }
    [[nodiscard]] QString folder() const { return m_dir.path(); }

    Timestamp now = 700000030.0;

private:
    QTemporaryDir m_dir;
};

} // namespace TasksTestSupport
