// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ImageData.h"
#include "TovraDocument.h"

#include <QList>
#include <QString>
#include <optional>

// A picture of an exported document: where it goes, relative to the Markdown file,
// and its bytes exactly as imported.
struct MarkdownPicture {
    QString relativePath; // "<name>_files/picture-1.png"
    ImageData data;
};

struct MarkdownExport {
    QString markdown;
    QList<MarkdownPicture> pictures;
};

// A document as CommonMark with the GitHub extensions, one Markdown block per block:
// a heading "# ", a body paragraph with its line breaks kept as hard line breaks, a
// quote "> " on every line, a fenced code block, a divider "---", a checklist card a
// task list, a picture an image on a paragraph of its own, a banner its picture and
// then its title as a heading. A banner's title is the document's title, written
// once: in a document titled by a banner it is the one first-level heading and the
// headings are "## ". Empty text blocks and pictureless image blocks are left out.
// Pictures are numbered in order and named after their format, in the folder
// `picturesFolder`; without a folder they are left out and their alt text stays as
// a paragraph of text (a titled banner's title stands for its picture).
[[nodiscard]] MarkdownExport documentToMarkdown(
    const TovraDocument& document, const std::optional<QString>& picturesFolder);

// The Markdown alone, pictures left out (for the clipboard).
[[nodiscard]] QString documentMarkdownText(const TovraDocument& document);
