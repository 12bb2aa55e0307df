// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The Markdown (CommonMark with the GitHub extensions) of one piece of text, written
// so that a Markdown reader gives back exactly that text: characters that would turn
// into emphasis, links, code, HTML, tables or block structure are escaped, line
// breaks become hard line breaks and spaces that a reader would strip are kept as
// character references.
namespace MarkdownText {

// What is known about where an escaped line stands.
struct LinePlace {
    // The line begins a line of a paragraph, so "# ", "> ", "- ", "1. ", "===" and
    // the like would start a block.
    bool startsLine = true;
    // Nothing follows it in its block, so a reader would drop its trailing spaces.
    bool endsBlock = true;
};

// One line (no line feed in it) as inline Markdown.
[[nodiscard]] QString escapeLine(QStringView line, LinePlace place = {});

// Lines of text joined by hard line breaks ("\" at the end of a line). Every line but
// the first starts with `continuation`; the first is written without a prefix, the
// caller puts its own marker before it. `firstStartsLine` says whether the first line
// begins a line of a paragraph.
[[nodiscard]] QString lines(QStringView text, QStringView continuation, bool firstStartsLine = true);

// A heading: "# text", or for a heading of several lines the text underlined with "===";
// at level 2 "## text", or underlined with "---".
[[nodiscard]] QString heading(QStringView text, int level = 1);
// A paragraph.
[[nodiscard]] QString paragraph(QStringView text);
// A block quote: "> " before every line.
[[nodiscard]] QString quote(QStringView text);
// A code block fenced with more backticks than any run of them inside; code with a
// carriage return in it, which no fence keeps, as the HTML of a code block.
[[nodiscard]] QString codeBlock(QStringView code);
// One task list item, "- [ ] text" or "- [x] text", with the given bullet.
[[nodiscard]] QString taskItem(QStringView text, bool done, QChar bullet = u'-');
// An image on a paragraph of its own; `destination` is a relative path or empty.
[[nodiscard]] QString image(QStringView alt, const QString& destination);

// The text without line breaks at either end: a paragraph cannot begin or end with
// an empty line.
[[nodiscard]] QStringView trimmedLineBreaks(QStringView text);

} // namespace MarkdownText
