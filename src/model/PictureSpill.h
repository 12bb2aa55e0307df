// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class PictureText;

// The Base64 text of large pictures lives in a private file beside the store rather
// than in the heap. The file has no name (O_TMPFILE): nothing else can open it and
// it is gone when the process ends. Its text is read through a read-only mapping, so
// a picture is in the app's memory only while something reads it (a save, a decode)
// and the pages go back to the file's cache when the reader is done; that cache is
// the kernel's to drop. Held in memory instead, twenty photos of a camera are 190 MB
// of text for as long as the document is open.
//
// What is spilled is never changed: a QByteArray over it copies on write, like any
// raw data. The mappings stay until the process ends, so such a QByteArray is valid
// wherever it is copied to.
namespace PictureSpill {

// Text shorter than this stays in the heap: the mapping and page rounding would
// cost more than they save.
inline constexpr qsizetype minimumSize = qsizetype(256) << 10;

// Spills into a file in this folder from now on. Without a folder, or where it is
// on a file system in memory (tmpfs, ramfs), or when its disk has too little room
// left for the saves the store needs, nothing is spilled.
void setFolder(const QString& folder);

// Whether text of this size would be spilled now (it may still fail to be).
[[nodiscard]] bool accepts(qsizetype size);

// The text, copied into the spill file and mapped back; nullopt when it is not
// spilled (too short, no usable folder, or writing failed), and the caller keeps it
// in the heap.
[[nodiscard]] std::optional<QByteArray> keep(const char* data, qsizetype size);

// Moves the text from the heap to the spill file on the spill's own thread, soon;
// it stays in the heap if the picture is gone by then or the spill refuses it.
void keepLater(const std::weak_ptr<PictureText>& text);

// Waits until every text handed to keepLater so far is where it will stay (for
// tests and benchmarks).
void finishPending();

// Drops from the app's memory the pages of spilled text in this range that were
// read; they are read back from the file when needed again. Safe from any thread,
// and a no-op for any range that is not spilled text.
void release(const char* data, qsizetype size);
inline void release(const QByteArray& text)
{
    release(text.constData(), text.size());
}

// Whether the bytes are spilled text (for tests and logging).
[[nodiscard]] bool isSpilled(const char* data);

}
