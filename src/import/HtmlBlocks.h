// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Block.h"

#include <QList>
#include <QString>

// A web page's HTML (what a browser puts on the clipboard) read into blocks by Qt's
// own reader: headings, paragraphs with their line breaks, quotes, pre as code, hr as
// a divider, lists as one checklist card, and pictures given as data: URIs. Scripts,
// styles and every other resource are never loaded: nothing is fetched or read from
// disk, and a picture from anywhere else is left out.
[[nodiscard]] QList<Block> htmlToBlocks(const QString& html);
