#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QString>
#include <optional>

// The store file "data.json" in the folder "Tovra" of the user's data directory.
namespace StoreFile {

// The full path of the store file, creating the folder when it is missing (a failure
// to create it is left to the read or write that follows). Nullopt when the platform
// reports no data directory at all.
[[nodiscard]] std::optional<QString> dataPath();

struct LoadResult {
    enum class Status { missing, loaded, unreadable };
    Status status = Status::missing;
    QList<TovraDocument> documents; // filled only when loaded
};

// Reads and decodes the whole file. A missing file is not an error.
[[nodiscard]] LoadResult load(const QString& path);

// Replaces the file atomically with the bytes: a temporary file beside it, every byte
// checked as written, flushed to disk, renamed over the old file, then the folder is
// synced. On failure the previous file is left as it was and the platform's
// description of the error is returned.
[[nodiscard]] std::optional<QString> write(const QString& path, const QByteArray& bytes);

// How long the phases of one write took, in nanoseconds: encoding (writeDocuments
// only); creating the temporary file and writing the bytes into it; flushing the file
// and then the folder to disk; closing and renaming it over the old file. For
// measurements; the app does not need it.
struct WriteTimes {
    qint64 encodeNs = 0;
    qint64 writeNs = 0;
    qint64 syncNs = 0;
    qint64 replaceNs = 0;
};
// The same write, filling in the times when given.
[[nodiscard]] std::optional<QString> write(const QString& path, const QByteArray& bytes, WriteTimes* times);

// Encodes the documents (as encodeDocuments does) and writes them as write() does,
// without ever holding the whole text in one buffer: the pictures' Base64 texts go to
// the file straight from the documents. The way to save the store.
[[nodiscard]] std::optional<QString> writeDocuments(
    const QString& path, const QList<TovraDocument>& documents, WriteTimes* times = nullptr);

// Moves an unreadable store aside, beside itself, under a name that says what it is
// (data.json.unreadable-<date-time>), so a later save cannot overwrite it. Returns
// the new path, or nullopt when it could not be moved (then nothing may be saved
// over it).
[[nodiscard]] std::optional<QString> setAsideUnreadable(const QString& path);

} // namespace StoreFile
