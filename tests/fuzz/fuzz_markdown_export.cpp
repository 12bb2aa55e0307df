// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Documents made of the fuzzer's bytes are exported as Markdown and read back with
// cmark-gfm: every block must read as exactly the text it holds.
//
// The input is blocks separated by NUL bytes (a NUL, which a Markdown reader turns
// into U+FFFD, is the one character no text can carry). A block's first byte picks
// its kind; a checklist's items are separated by \x01, each item's first byte saying
// whether it is done.

#include "ExportFileNames.h"
#include "MarkdownDocument.h"
#include "MarkdownReadBack.h"
#include "MarkdownText.h"
#include "TextTrim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray pngBytes()
{
    // The length is given because the literal holds NUL bytes, at the first of which the
    // constructor would otherwise stop.
    return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(16, '\1');
}

QString trimmed(const QString& text)
{
    return MarkdownText::trimmedLineBreaks(text).toString();
}

// One input's document, the pictures folder and the lines its Markdown must read back as. The
// folder goes both to the export and into the expected image lines, so the two must agree.
struct Case {
    TovraDocument document;
    QString folder;
    QStringList expected;
};

// Works in two passes: the bytes become blocks, then the finished blocks become expected lines.
// The second needs them all, since a banner further down changes the level of headings above it.
Case caseOf(const QByteArray& input)
{
    Case result;
    result.document = TovraDocument::make(Space::work, 0);
    QList<Block>& blocks = result.document.blocks;
    const QList<QByteArray> chunks = input.split('\0');
    // Empty chunks count towards the 32 too, although they make no block.
    for (const QByteArray& chunk : chunks.first(std::min<qsizetype>(chunks.size(), 32))) {
        if (chunk.isEmpty())
            continue;
        // Unsigned, so that the remainder is never negative: byte 0xFF is 255 and picks kind 3,
        // where a signed -1 would match no case.
        const int kind = uchar(chunk[0]) % 7;
        const QString text = QString::fromUtf8(chunk.sliced(1));
        Block block = Block::make(BlockType::TextSmall);
        switch (kind) {
        case 0:
            block.type = BlockType::TextLarge;
            break;
        case 1:
            block.type = BlockType::TextSmall;
            break;
        case 2:
            block.type = BlockType::Quote;
            break;
        case 3:
            block.type = BlockType::Code;
            break;
        case 4: {
            block = Block::make(BlockType::Sticky);
            QList<TodoItem> todos;
            // Splitting gives at least one item, perhaps empty, hence mid and the check below.
            // "1a" is a done item "a", as the code of "1" is 49, which is odd; "2b" is an open
            // item "b".
            for (const QByteArray& itemBytes : chunk.sliced(1).split('\x01')) {
                TodoItem item = TodoItem::make(QString::fromUtf8(itemBytes.mid(1)));
                item.done = !itemBytes.isEmpty() && (uchar(itemBytes[0]) & 1);
                todos.append(item);
            }
            block.todos = todos;
            break;
        }
        case 5:
        case 6:
            block = Block::make(BlockType::Image);
            block.imageData = ImageData::fromBytes(pngBytes());
            if (kind == 6) {
                block.isFullWidth = true;
                block.bannerTitle = text;
            } else {
                block.content = text;
            }
            break;
        }
        // Kinds 4 to 6 have filled their own fields above.
        if (kind < 4)
            block.content = text;
        blocks.append(block);
    }

    // The pictures go into the folder named after the document's file, as on disk.
    result.folder = ExportFileNames::picturesFolderName(
        ExportFileNames::safeStem(ExportFileNames::fileTitle(result.document)) + QStringLiteral(".md"));

    // What each block reads as.
    const bool titledByBanner = std::any_of(blocks.cbegin(), blocks.cend(),
        [](const Block& block) { return block.bannerTitle && !isBlank(*block.bannerTitle); });
    // Set by banners alone: the first banner with a title is level 1 and later ones level 2. With
    // such a banner anywhere, every large text is level 2, otherwise level 1.
    bool titleSeen = false;
    int pictures = 0;
    QStringList& expected = result.expected;
    for (const Block& block : std::as_const(blocks)) {
        const QString content = block.content.toString();
        switch (block.type) {
        case BlockType::TextLarge:
            if (!isBlank(content))
                expected += QStringLiteral("heading %1: ").arg(titledByBanner ? 2 : 1) + trimmed(content);
            break;
        case BlockType::TextSmall:
            if (!isBlank(content))
                expected += QStringLiteral("paragraph: ") + trimmed(content);
            break;
        case BlockType::Quote:
            if (!isBlank(content))
                expected += QStringLiteral("quote paragraph: ") + trimmed(content);
            break;
        case BlockType::Code:
            // Spaces and line breaks count as content in code, so it is neither trimmed nor
            // skipped when blank.
            if (!content.isEmpty())
                expected += QStringLiteral("code: ") + content + u'\n';
            break;
        case BlockType::Sticky:
            expected += QStringLiteral("list");
            for (const TodoItem& item : *block.todos)
                expected
                    += (item.done ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ")) + trimmed(item.text);
            break;
        case BlockType::Image: {
            // Counts every picture, banners included, from 1; the number serves both the file name
            // and the alt text of a picture without one.
            ++pictures;
            QString alt = isBlank(content) ? QStringLiteral("Picture %1").arg(pictures) : content;
            alt.replace(u'\n', u' ');
            expected += QStringLiteral("image [%1] %2/picture-%3.png")
                            .arg(alt, result.folder, QString::number(pictures));
            // The banner's title follows its picture as a heading of its own.
            if (block.bannerTitle && !isBlank(*block.bannerTitle)) {
                expected
                    += QStringLiteral("heading %1: ").arg(titleSeen ? 2 : 1) + trimmed(*block.bannerTitle);
                titleSeen = true;
            }
            break;
        }
        // None of the seven kinds makes a divider.
        case BlockType::Divider:
            break;
        }
    }
    return result;
}

// Gives line breaks, carriage returns and tabs visible signs, so that each entry stays on one line
// and differences in them show.
QByteArray shown(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        QString visible = line;
        visible.replace(u'\n', QStringLiteral("⏎"))
            .replace(u'\r', QStringLiteral("␍"))
            .replace(u'\t', QStringLiteral("⇥"));
        out += "    " + visible.toUtf8() + '\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Tells libFuzzer to leave the input out of its corpus.
    if (size > 4096)
        return -1;
    const Case tried = caseOf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray markdown = documentToMarkdown(tried.document, tried.folder).markdown.toUtf8();
    const QStringList reading = MarkdownReadBack::read(markdown);
    // Compares the whole lists, so a block that was lost, split or added fails as well as a
    // changed text.
    if (reading != tried.expected) {
        std::fprintf(stderr,
            "The Markdown does not read back as the blocks' text.\nMarkdown:\n%s\nRead:\n%sExpected:\n%s",
            markdown.constData(), shown(reading).constData(), shown(tried.expected).constData());
        // libFuzzer takes the abort as a crash and saves the input that caused it.
        std::abort();
    }
    return 0;
}
