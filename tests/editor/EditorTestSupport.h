// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "EditorController.h"
#include "PictureImport.h"
#include "TovraDocument.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A state on a temporary store holding one open work document with the given
// blocks, and an editor on it. The state's clock moves only when a test says so.
struct EditorFixture {
    // Keep this order of members: they are destroyed from the last to the first, so the editor
    // goes before the state it points to, and the state before the clock it reads and the folder
    // its store is in.
    QTemporaryDir dir;
    Timestamp clock = 1000;
    std::unique_ptr<AppState> state;
    std::unique_ptr<EditorController> editor;
    QUuid documentId;

    explicit EditorFixture(const QList<Block>& blocks = {})
    {
        state = std::make_unique<AppState>(dir.filePath(QStringLiteral("data.json")));
        // The lambda holds this, so a fixture must stay where it was built.
        state->setClock([this] { return clock; });
        state->createDocument(Space::work);
        documentId = state->openDocument()->id;
        if (!blocks.isEmpty()) {
            // The given blocks replace the new document's own in a copy, which is then written
            // back. With an empty list the document keeps what createDocument gave it.
            TovraDocument document = *state->openDocument();
            document.blocks = blocks;
            state->updateDocument(document);
        }
        editor = std::make_unique<EditorController>(state.get(), documentId);
    }

    // The lookup is dereferenced unchecked, so the document must still be in the state. An index
    // passed to block() or id() means the order at the time of the call.
    [[nodiscard]] const TovraDocument& document() const { return *state->documentById(documentId); }
    [[nodiscard]] const Block& block(int index) const { return document().blocks.at(index); }
    [[nodiscard]] QString id(int index) const { return idText(block(index).id); }

    [[nodiscard]] QList<BlockType> types() const
    {
        QList<BlockType> result;
        for (const Block& b : document().blocks)
            result.append(b.type);
        return result;
    }
    [[nodiscard]] QStringList contents() const
    {
        QStringList result;
        for (const Block& b : document().blocks)
            result.append(b.content.toString());
        return result;
    }
    // Bytes in an image block as a store may hold them, whether they are a picture or
    // not (an import refuses what is none).
    void setImageBytes(int index, const QByteArray& bytes)
    {
        TovraDocument copy = document();
        copy.blocks[index].imageData = ImageData::fromBytes(bytes);
        state->updateDocument(copy);
    }
    // A file's bytes imported into the block at index, once the import has checked them.
    void importPicture(int index, const QByteArray& bytes)
    {
        PictureImport* import = editor->pictureImport();
        import->request(id(index));
        import->importBytes(bytes);
        QTRY_VERIFY(!import->checking());
    }
};

inline Block makeBlock(BlockType type, const QString& content = {})
{
    Block block = Block::make(type);
    block.content = content;
    return block;
}

// A picture of one colour, encoded as format ("PNG", "JPEG").
inline QByteArray encodedPicture(int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline Block makeImage(bool withData, std::optional<bool> fullWidth = std::nullopt)
{
    Block block = Block::make(BlockType::Image);
    if (withData)
        block.imageData = ImageData::fromBytes(encodedPicture(4, 2));
    block.isFullWidth = fullWidth;
    return block;
}

// An image block whose bytes are no picture, as an old store may hold.
inline Block makeNonPicture(std::optional<bool> fullWidth = std::nullopt)
{
    Block block = Block::make(BlockType::Image);
    block.imageData = ImageData::fromBytes(QByteArrayLiteral("not really a picture"));
    block.isFullWidth = fullWidth;
    return block;
}

// Block types by their stored names, for compact tables: "textLarge,textSmall".
inline QList<BlockType> typeList(const QString& names)
{
    // Spaces around a name are trimmed and empty parts skipped, but each name must be a known one,
    // since the result is dereferenced unchecked.
    QList<BlockType> result;
    for (const QString& name : names.split(u',', Qt::SkipEmptyParts))
        result.append(*blockTypeFromString(name.trimmed()));
    return result;
}

inline QList<Block> blocksOf(const QString& names)
{
    QList<Block> result;
    for (BlockType type : typeList(names))
        result.append(makeBlock(type));
    return result;
}

// Lets a test table have a column of QList<Block>.
Q_DECLARE_METATYPE(Block)
