// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreFixtures.h"

#include <QRandomGenerator>
#include <QStringList>

namespace StoreFixtures {

namespace {

// Builds stores of documents for the benchmarks from seeded generators, so the generated text,
// block kinds and timestamps repeat on each run. Small builders make sentences, then blocks, then
// whole documents, and all draw from the one QRandomGenerator passed down by reference. The order
// of draws is therefore part of the result: an added or moved draw changes the text generated
// after it. The plain made-up text is the exception, having its own arithmetic generator and word
// list.
constexpr Timestamp baseTime = 733000000; // March 2024

const QStringList& vocabulary()
{
    // Built once, on the first call. Quotes, a backslash, accents and an emoji that takes two
    // UTF-16 units make the encoder handle more than ASCII. Adding or reordering words changes the
    // generated sentences.
    static const QStringList words = [] {
        QStringList list = QStringLiteral("the a of and to in draft chapter scene light morning river "
                                          "quiet \"quoted\" don't — café naïve 100% line\\path city north "
                                          "window letter memory garden winter train station coffee")
                               .split(u' ');
        list << QStringLiteral("\U0001F525") << QStringLiteral("\u4E2D\u6587");
        return list;
    }();
    return words;
}

QString sentence(QRandomGenerator& random, int minWords, int maxWords)
{
    const QStringList& words = vocabulary();
    // bounded() excludes its upper limit, so the + 1 lets maxWords itself come up: 2 and 6 give 2
    // to 6 words.
    const int count = minWords + int(random.bounded(maxWords - minWords + 1));
    QString text;
    text.reserve(count * 8);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += random.bounded(12) == 0 ? QStringLiteral(".\n") : QStringLiteral(" ");
        text += words[int(random.bounded(qsizetype(words.size())))];
    }
    return text;
}

Block proseBlock(QRandomGenerator& random, int index)
{
    // Must come first: 0 is divisible by everything and would otherwise become a Sticky.
    if (index == 0) {
        Block block = Block::make(BlockType::TextLarge);
        block.content = sentence(random, 2, 6);
        return block;
    }
    // The first matching test wins, so the order sets the mix: 60 is a Sticky, 30 and 75 are
    // Dividers, 50 is a Quote, and 25 gets as far as the TextLarge test.
    if (index % 20 == 0) {
        Block block = Block::make(BlockType::Sticky);
        block.content = sentence(random, 1, 4);
        QList<TodoItem> todos;
        for (int i = 0; i < 3; ++i) {
            TodoItem todo = TodoItem::make(sentence(random, 2, 6));
            todo.done = random.bounded(2) == 0;
            todos << todo;
        }
        block.todos = todos;
        return block;
    }
    if (index % 15 == 0)
        return Block::make(BlockType::Divider);
    if (index % 12 == 0) {
        Block block = Block::make(BlockType::Code);
        block.content = QStringLiteral("for (int i = 0; i < n; ++i)\n\tsum += values[i]; // \"total\"");
        return block;
    }
    if (index % 10 == 0) {
        Block block = Block::make(BlockType::Quote);
        block.content = sentence(random, 10, 30);
        return block;
    }
    if (index % 25 == 0) {
        Block block = Block::make(BlockType::TextLarge);
        block.content = sentence(random, 2, 6);
        return block;
    }
    Block block = Block::make(BlockType::TextSmall);
    block.content = sentence(random, 30, 90);
    return block;
}

Block pictureBlock(QRandomGenerator& random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // fillRange counts 32-bit words, not bytes, so size has to be a multiple of 4 for the whole
    // uninitialised buffer to be filled.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / qsizetype(sizeof(quint32)));
    Block block = Block::make(BlockType::Image);
    block.imageData = ImageData::fromBytes(bytes);
    block.isFullWidth = true;
    block.bannerTitle = sentence(random, 1, 4);
    return block;
}

TovraDocument workDocument(QRandomGenerator& random, int index, int blockCount, int pictures)
{
    TovraDocument document = TovraDocument::make(Space::work, baseTime + index * 86400.25);
    document.updatedAt = baseTime + index * 86400.25 + 3600.5;
    // A new work document already has blocks; they go, so that it ends up with exactly blockCount.
    document.blocks.clear();
    document.blocks.reserve(blockCount);
    for (int i = 0; i < blockCount; ++i) {
        // Pictures spread evenly through the document: blocks 50 and 150 of 200.
        if (pictures > 0 && i % (blockCount / pictures) == blockCount / pictures / 2)
            document.blocks << pictureBlock(random, 4 << 20);
        else
            document.blocks << proseBlock(random, i);
    }
    return document;
}

QList<TovraDocument> sparks(QRandomGenerator& random, int count)
{
    QList<TovraDocument> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        TovraDocument spark = TovraDocument::make(Space::ideas, baseTime + i * 997.125);
        Block block = Block::make(BlockType::TextSmall);
        block.content = sentence(random, 5, 25);
        spark.blocks = {block};
        spark.updatedAt = spark.createdAt;
        list << spark;
    }
    return list;
}

QList<TovraDocument> store(int blocksPerDocument, int picturesPerDocument, int sparkCount)
{
    // One generator runs through the five documents and then the sparks, so changing the block or
    // picture count also changes the sparks' text.
    QRandomGenerator random(20240304);
    QList<TovraDocument> documents;
    for (int i = 0; i < 5; ++i)
        documents << workDocument(random, i, blocksPerDocument, picturesPerDocument);
    documents << sparks(random, sparkCount);
    return documents;
}

} // namespace

QList<TovraDocument> typicalStore()
{
    return store(50, 0, 200);
}

QList<TovraDocument> heavyStore()
{
    return store(200, 2, 2000);
}

TovraDocument longDocument(int blockCount)
{
    // With its own seed and no pictures, a shorter document's text is the beginning of a longer
    // one's.
    QRandomGenerator random(1000);
    return workDocument(random, 0, blockCount, 0);
}

QList<TovraDocument> sizedStore(int blockCount, int documentCount)
{
    QList<TovraDocument> documents {longDocument(blockCount)};
    QRandomGenerator random(2000);
    // Starts at 1 because the long document holds place 0, so a documentCount below 1 still gives
    // one document.
    for (int i = 1; i < documentCount; ++i)
        documents << workDocument(random, i, 50, 0);
    return documents;
}

QString madeUpText(qsizetype size, int wordsPerParagraph)
{
    static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog",
        "while", "amber", "light", "falls", "across", "quiet", "pages", "of", "writing"};
    QString text;
    text.reserve(size + 16);
    quint32 seed = 1;
    int inParagraph = 0;
    while (text.size() < size) {
        // A linear congruential step that relies on unsigned wraparound. The low bits of such a
        // sequence repeat quickly, hence the shift: the first seed is 1103527590, its upper half
        // 16838, and 16838 % 18 = 8 picks "dog".
        seed = seed * 1103515245u + 12345u;
        text.append(QLatin1String(words[(seed >> 16) % (sizeof(words) / sizeof(*words))]));
        if (wordsPerParagraph > 0 && ++inParagraph == wordsPerParagraph) {
            text.append(u'\n');
            inParagraph = 0;
        } else {
            text.append(u' ');
        }
    }
    // The last word may overshoot by a few characters, which the 16 extra reserved cover; the cut
    // can fall inside a word.
    text.truncate(size);
    return text;
}

TovraDocument longTextDocument()
{
    TovraDocument document = TovraDocument::make(Space::work, baseTime);
    // Fills the blocks a new work document comes with, so it depends on there being at least two.
    document.blocks[0].content = QStringLiteral("A long text");
    document.blocks[1].content = madeUpText(2'000'000, 72);
    return document;
}

} // namespace StoreFixtures
