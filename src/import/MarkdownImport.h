// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// A Markdown file read into one document, as "Import Markdown…" and
// "--import-markdown" bring it in. The file must be a regular file of UTF-8 text
// (no more than maxFileBytes); anything else is refused with a reason and makes no
// document. The document is titled by its first heading; a file without one gets its
// file name (without ".md") as a first heading. Pictures it names by a relative path
// (as the export writes them, "Trip_files/picture-1.png") come in as image blocks
// with their bytes as they are on disk, when they decode under the same rules as any
// picture that comes in (PictureDecoding). A picture path is followed only inside
// the file's own folder: no "..", no absolute path, no scheme (nothing is fetched),
// no symbolic link on the way, nothing but a regular file at the end (a FIFO or a
// device is never opened for reading). A picture that is not read stays as its alt
// text. Reading is plain blocking work: callers on the GUI thread run it on a worker.
namespace MarkdownImport {

// Largest Markdown file read (a picture has its own limit, below).
inline constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;
// Largest picture file read, and the most picture bytes one file brings in (a picture
// named again is counted once).
inline constexpr qint64 maxPictureBytes = 256LL * 1024 * 1024;
inline constexpr qint64 maxPictureBytesPerFile = 1024LL * 1024 * 1024;

// Why a file made no document.
enum class Refusal {
    None,
    Unreadable, // it could not be opened or read; the detail says why
    NotAFile, // a folder, a FIFO, a device, a socket
    TooLarge,
    NotText, // not UTF-8, or holding NUL bytes
};

struct Read {
    std::optional<TovraDocument> document;
    Refusal refusal = Refusal::None;
    // The system's words for an Unreadable file ("No such file or directory").
    QString detail;
};

// The reason as a user reads it after the file's name ("not UTF-8 text"): in the
// user's language, or in English as the command line prints it.
[[nodiscard]] QString refusalText(Refusal refusal, const QString& detail, bool translated = true);

// The file at `path` as a new document of `space` made at `now`.
[[nodiscard]] Read readFile(const QString& path, Space space, Timestamp now);

// The bytes of the picture `destination` (as the Markdown names it, percent-encoded
// or not) inside the folder open as `folderFd`, or nothing when it may not or cannot
// be read, or does not decode as a picture. `device` and `inode`, when given, name
// the file read.
[[nodiscard]] std::optional<QByteArray> readPicture(
    int folderFd, const QString& destination, dev_t* device = nullptr, ino_t* inode = nullptr);

// The blocks of Markdown text read from a file named `fileName`: the title heading
// added when it has none, and one body block to write in when it holds nothing else.
[[nodiscard]] QList<Block> documentBlocks(QList<Block> blocks, const QString& fileName);

} // namespace MarkdownImport
