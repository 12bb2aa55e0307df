// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// What files dragged onto the window are: pictures (any format the picture import
// decodes), Markdown to import as documents, or something refused. Told from the
// file's name and first bytes, as the file manager tells them; nothing is fetched
// for a URL that is not a local file.
namespace DroppedFiles {

enum class Kind {
    Picture,
    Markdown,
    // A Markdown file whose bytes are not UTF-8 text.
    MarkdownNotUtf8,
    // Not a file on this computer (http:, a missing file, a folder).
    NotLocal,
    Missing,
    Other,
};

[[nodiscard]] Kind kindOf(const QUrl& url);
// The same without reading a Markdown file through (Markdown, never MarkdownNotUtf8):
// for the drag's enter and moves, which only ask what the drag carries; the drop
// itself uses kindOf.
[[nodiscard]] Kind kindByType(const QUrl& url);

// The URLs a Qt Quick drag or drop event carries, read once: QML reads a list
// property anew for every element it touches, and each read of a drag from another
// program asks that program for its data again, which may come back short.
[[nodiscard]] QList<QUrl> urlsOf(const QObject* dragEvent);

// The files of one drop, in the order dropped (local paths), and what to tell the
// user of the ones refused; empty when none was.
struct Sorted {
    QStringList pictures;
    QStringList markdown;
    QString refusal;
};

// Whether a part of the window other than the document takes a drag of these: only
// Markdown can come in there (as documents); a drag of pictures or other files alone
// is declined, so the pointer shows it cannot be dropped there.
[[nodiscard]] bool takenOutsideDocument(const QList<QUrl>& urls);

// pictureHasPlace: the drop is over a document, where a picture can go.
[[nodiscard]] Sorted sort(const QList<QUrl>& urls, bool pictureHasPlace);

// The gap between blocks a drop at the pointer goes into, 0 before the first block
// and rowCount after the last: the upper half of a block puts it before that block,
// the lower half after it. rowUnder is -1 where no block is (above the first one
// when aboveRows, else below the last).
[[nodiscard]] int insertionRow(int rowUnder, double yInRow, double rowHeight, bool aboveRows, int rowCount);

} // namespace DroppedFiles
