// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"

#include <QList>
#include <QString>
#include <optional>

// What the clipboard holds, in the richest form it has.
struct PastedText {
    enum class Kind { Plain, Markdown, Html };
    Kind kind = Kind::Plain;
    QString text;
};

// The blocks a paste into a text block becomes, or nothing when it goes in as plain
// text: a single line always does, and so does text that reads as one body paragraph. Markdown and plain text
// are read as Markdown (plain text keeping its lines); a web page's HTML through Qt's reader.
// Whether the paste may become blocks at all, told without reading it: a single line
// never does.
[[nodiscard]] bool mayBecomeBlocks(const PastedText& pasted);

// A list longer than pastedChecklistItems goes on in further cards.
[[nodiscard]] std::optional<QList<Block>> pastedBlocks(const PastedText& pasted);
inline constexpr qsizetype pastedChecklistItems = 500;
