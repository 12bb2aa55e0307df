// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TovraDocument.h"

#include "TextTrim.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include <algorithm>

TovraDocument TovraDocument::make(Space space, Timestamp now)
{
    TovraDocument document;
    document.id = QUuid::createUuid();
    document.space = space;
    document.blocks = {Block::make(BlockType::TextLarge), Block::make(BlockType::TextSmall)};
    document.createdAt = now;
    return document;
}

std::optional<QString> TovraDocument::ownTitle() const
{
    for (const Block& block : blocks) {
        if (block.type == BlockType::Image && block.fullWidth() && block.bannerTitle
            && !isBlank(*block.bannerTitle))
            return *block.bannerTitle;
    }
    for (const Block& block : blocks) {
        if (block.type == BlockType::TextLarge) {
            QString text = block.content.toString();
            if (!isBlank(text))
                return text;
            break;
        }
    }
    return std::nullopt;
}

QString TovraDocument::title() const
{
    return ownTitle().value_or(QCoreApplication::translate("TovraDocument", "Untitled"));
}

// Words are runs of user-perceived characters; a character counts as whitespace by
// its first code point, so a space carrying a combining mark still separates. Every
// whitespace character lies in the Basic Multilingual Plane, so the first UTF-16 unit
// decides (a surrogate is never whitespace).
int TovraDocument::countWords(const QString& text)
{
    if (text.isEmpty())
        return 0;
    int words = 0;
    bool inWord = false;
    // Most text holds only characters that never join a neighbour into one
    // user-perceived character: everything below the combining marks (U+0300), general
    // punctuation but the two joiners, and the CJK symbols before their tone marks.
    // (CR LF is one character, but whitespace either way.) Then each UTF-16 unit is a
    // character and the grapheme search can be skipped.
    const auto standsAlone = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x300 || (u >= 0x2000 && u <= 0x206F && u != 0x200C && u != 0x200D)
            || (u >= 0x3000 && u <= 0x3029);
    };
    if (std::all_of(text.cbegin(), text.cend(), standsAlone)) {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            const bool space = u < 0x80 ? (u == ' ' || (u >= 0x09 && u <= 0x0D)) : isWhitespaceOrNewline(u);
            if (!space && !inWord)
                ++words;
            inWord = !space;
        }
        return words;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const bool space = end > start && isWhitespaceOrNewline(text[start].unicode());
        if (!space && !inWord)
            ++words;
        inWord = !space;
        start = end;
    }
    return words;
}

int TovraDocument::wordCount() const
{
    int total = 0;
    for (const Block& block : blocks)
        total += countWords(block.content.toString());
    return total;
}

int TovraDocument::indexOfBlock(const QUuid& blockId) const
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (blocks[i].id == blockId)
            return int(i);
    }
    return -1;
}
