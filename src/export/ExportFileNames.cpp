// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFileNames.h"

#include "TextTrim.h"

#include <QFileInfo>
#include <QSet>
#include <QTextBoundaryFinder>

namespace ExportFileNames {

namespace {

// Turns documents into file names in steps: fileTitle() picks the words, safeStem() makes them fit
// for a file system, and uniqueStems() numbers the repeats. picturesFolderName() works the other
// way, from a finished Markdown file name. The limit here counts UTF-8 bytes and covers the stem
// alone, so a " (2)" added later can bring it to 204.
constexpr qsizetype maxStemBytes = 200;

// Refuses the control ranges below 0x20 and from 0x7F to 0x9F, besides the listed punctuation.
bool isRefused(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == u'/' || c == u'\\' || c == u':'
        || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
}

// Cut at the last whole user-perceived character that fits.
QString cutToBytes(const QString& text, qsizetype maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    // toNextBoundary() gives -1 at the end, which stops the loop. If even the first character is
    // too big, fits stays 0 and the result is empty.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        if (QStringView(text).first(at).toUtf8().size() > maxBytes)
            break;
        fits = at;
    }
    return text.first(fits);
}

constexpr qsizetype fileTitleLength = 60;

} // namespace

QString fileTitle(const TovraDocument& document)
{
    // Read without the word an untitled document is shown with, which is the user's
    // language's: a German "Unbenannt" would otherwise name the file.
    if (const std::optional<QString> title = document.ownTitle())
        return *title;
    for (const Block& block : document.blocks) {
        if (!isTextKind(block.type))
            continue;
        const QString content = block.content.toString();
        if (isBlank(content))
            continue;
        for (QStringView line : QStringView(content).split(u'\n')) {
            QString text = trimmedWhitespace(line);
            if (text.isEmpty())
                continue;
            // The search runs backwards from index 60, so a word ending exactly there stays whole.
            // A last space at 45 cuts at 45; one at 12 would leave too little, so the cut falls at
            // 60.
            if (text.size() > fileTitleLength) {
                // Whole words where there are any.
                const qsizetype space = text.lastIndexOf(u' ', fileTitleLength);
                text = text.first(space > fileTitleLength / 2 ? space : fileTitleLength);
            }
            return text;
        }
    }
    return document.title();
}

QString safeStem(const QString& title)
{
    QString stem;
    stem.reserve(title.size());
    bool pendingSpace = false;
    for (char32_t c : title.toUcs4()) {
        if (isWhitespaceOrNewline(c)) {
            // The space is only noted here and written before the next kept character, so "  a \n
            // b " becomes "a b". Testing this before isRefused() keeps a line break from turning
            // into "-".
            pendingSpace = !stem.isEmpty();
            continue;
        }
        if (pendingSpace)
            stem += u' ';
        pendingSpace = false;
        if (isRefused(c))
            stem += u'-';
        else
            stem += QString::fromUcs4(&c, 1);
    }
    qsizetype dots = 0;
    while (dots < stem.size() && stem[dots] == u'.')
        ++dots;
    stem.remove(0, dots);
    stem = cutToBytes(stem.trimmed(), maxStemBytes);
    // Done after the cut, which can itself leave a dot or space at the end.
    while (!stem.isEmpty() && (stem.back() == u'.' || stem.back() == u' '))
        stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("Untitled") : stem;
}

QStringList uniqueStems(const QStringList& titles)
{
    QStringList stems;
    QSet<QString> taken;
    for (const QString& title : titles) {
        const QString base = safeStem(title);
        QString stem = base;
        // Names are compared case-folded: "Notes", "notes" give "Notes", "notes (2)". A following
        // title "Notes (2)" finds its name taken and becomes "Notes (2) (2)".
        for (int n = 2; taken.contains(stem.toCaseFolded()); ++n)
            stem = base + QStringLiteral(" (%1)").arg(n);
        taken.insert(stem.toCaseFolded());
        stems.append(stem);
    }
    return stems;
}

QString picturesFolderName(const QString& markdownFileName)
{
    const QFileInfo info(markdownFileName);
    // Only the last suffix goes: "a.b.md" gives "a.b_files".
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return base + QStringLiteral("_files");
}

} // namespace ExportFileNames
