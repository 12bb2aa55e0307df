// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Markdown read back with the cmark-gfm library and the GitHub extensions a site
// enables (tables, task lists, strikethrough, autolinks, footnotes), described one
// line per block the way the export's tests describe the blocks they expect:
// "heading 1: text", "paragraph: text", "quote paragraph: text", "code: text\n",
// "divider", "list" then "- [x] text" per task, "image [alt] destination".
// Inline content reads as its text with a hard line break as "\n"; anything a reader
// would show as structure (emphasis, code, HTML, a soft break, a link whose text is
// not its own address...) reads as a <marker>, so it cannot pass for text.
namespace MarkdownReadBack {

[[nodiscard]] QStringList read(const QByteArray& markdown);

// The text of an HTML block that holds a code block, "<pre><code>…</code></pre>",
// with its character references decoded.
[[nodiscard]] QString decodeHtml(QStringView html);

} // namespace MarkdownReadBack
