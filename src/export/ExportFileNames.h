// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QString>
#include <QStringList>

// File names for exported documents.
namespace ExportFileNames {

// What a document's file is named after: its title, or for a document without one (a
// spark, say) the start of its first line of text, so a folder of exports does not
// read "Untitled", "Untitled (2)", ...
[[nodiscard]] QString fileTitle(const TovraDocument& document);

// A document title made into a file name without its extension: no "/" or other
// character that file systems or file managers refuse ("\:*?"<>|" and control
// characters become "-"), line breaks and runs of spaces as one space, no leading
// dots (a hidden file) or trailing dots and spaces, at most 200 bytes of UTF-8, and
// "Untitled" when nothing is left.
[[nodiscard]] QString safeStem(const QString& title);

// The stems of several documents, in order, made unique without regard to case
// ("Notes", "Notes (2)", ...), for files written into one folder.
[[nodiscard]] QStringList uniqueStems(const QStringList& titles);

// The folder for the pictures of a Markdown file: "<name>_files" beside it.
[[nodiscard]] QString picturesFolderName(const QString& markdownFileName);

} // namespace ExportFileNames
