// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Writing exported documents to disk. Every file is replaced atomically (a temporary
// file beside it, synced, then renamed over it), pictures before the Markdown that
// links them, so a reader never finds a half-written file or a link to a missing
// picture. An existing file of the same name is replaced, but never through a
// symbolic link: a link where a file or the pictures folder would go is refused
// ("… is a link; not replaced") and that document is not written.
namespace MarkdownFiles {

struct Written {
    QStringList files; // every file written, the Markdown file of each document first
    QStringList errors; // every failure, in store order
};

// The document as Markdown at `markdownPath`, its pictures in "<name>_files" beside
// it. Nullopt on success, or the description of the first failure (with the path
// it concerns).
[[nodiscard]] std::optional<QString> writeDocument(
    const TovraDocument& document, const QString& markdownPath, Written* written = nullptr);

// Every document into the existing folder `folder`, one file per document named
// after its title (made safe and unique). `written` lists the files in store order,
// also after a failure; the first failure in store order is returned. A document
// refused for a link in its way does not stop the others; any other failure (a full
// disk, say) stops those not yet started.
[[nodiscard]] std::optional<QString> writeDocuments(
    const QList<TovraDocument>& documents, const QString& folder, Written* written = nullptr);

} // namespace MarkdownFiles
