// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The bytes of a picture a Markdown image names by a destination that is no data:
// URI (a file beside the Markdown, say); nothing when there is none to read.
using MarkdownPictureSource = std::function<std::optional<QByteArray>(const QString& destination)>;

// CommonMark with the GitHub tables, strikethrough, autolinks and task lists, read
// into blocks: a heading of any level a heading block, a paragraph a body block with
// its hard line breaks kept, a quote one quote block, a code block (fenced, indented,
// or the HTML a code block is written as) a code block, a thematic break a divider,
// a list of any kind, its nested items included, one checklist card ("[x]" is done),
// a table a body block of its rows, and a paragraph that is one picture given as a
// data: URI (or found by `pictures`) an image block. Inline markup reads as the text
// a reader sees: "**bold**" is "bold", a link its text, an image its alt text. The
// walk uses no recursion, so nesting of any depth is read in the same stack.
// With `keepLines` a soft line break stays a line break, as in text that was never
// written as Markdown, whose lines are the writer's own.
[[nodiscard]] QList<Block> markdownToBlocks(
    QByteArrayView utf8, const MarkdownPictureSource& pictures = {}, bool keepLines = false);

// The picture bytes of a "data:image/…;base64," URI; nothing for any other text or
// bytes that are no known picture format.
[[nodiscard]] std::optional<QByteArray> dataUriPicture(QStringView uri);
