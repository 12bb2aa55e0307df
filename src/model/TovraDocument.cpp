#include "TovraDocument.h"

#include "TextTrim.h"

#include <QLocale>
#include <QTextBoundaryFinder>

TovraDocument TovraDocument::make(Space space, Timestamp now)
{
    TovraDocument document;
    document.id = QUuid::createUuid();
    document.space = space;
    document.blocks = { Block::make(BlockType::textLarge), Block::make(BlockType::textSmall) };
    document.createdAt = now;
    return document;
}

QString TovraDocument::title() const
{
    for (const Block& block : blocks) {
        if (block.type == BlockType::image && block.fullWidth() && block.bannerTitle
            && !isBlank(*block.bannerTitle))
            return *block.bannerTitle;
    }
    for (const Block& block : blocks) {
        if (block.type == BlockType::textLarge) {
            if (!isBlank(block.content))
                return block.content;
            break;
        }
    }
    return QStringLiteral("Untitled");
}

QString TovraDocument::relativeDate(Timestamp now) const
{
    const Timestamp reference = updatedAt.value_or(createdAt);
    const double e = now - reference;
    if (e < 60)
        return QStringLiteral("Just now");
    if (e < 3600)
        return QString::number(qint64(e / 60)) + QStringLiteral("m ago");
    if (e < 86400)
        return QString::number(qint64(e / 3600)) + QStringLiteral("h ago");
    if (e < 172800)
        return QStringLiteral("Yesterday");
    if (e < 604800)
        return QString::number(qint64(e / 86400)) + QStringLiteral("d ago");
    return QLocale::system().toString(dateTimeFromTimestamp(reference).toLocalTime(), QStringLiteral("MMM d"));
}

namespace {
// Words are runs of user-perceived characters; a character counts as whitespace by
// its first code point, so a space carrying a combining mark still separates.
int countWords(const QString& text)
{
    if (text.isEmpty())
        return 0;
    int words = 0;
    bool inWord = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const char32_t first = QStringView(text).sliced(start, end - start).toUcs4().value(0);
        const bool space = isWhitespaceOrNewline(first);
        if (!space && !inWord)
            ++words;
        inWord = !space;
        start = end;
    }
    return words;
}
}

int TovraDocument::wordCount() const
{
    int total = 0;
    for (const Block& block : blocks)
        total += countWords(block.content);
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
