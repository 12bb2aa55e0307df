// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The store file "data.json" in the folder "Tovra" of the user's data directory.
namespace StoreFile {

// The folder "Tovra" of the user's data directory, where the store file and the
// app's other files live; not created here. Empty when the platform reports no data
// directory at all.
[[nodiscard]] QString dataFolder();

// The full path of the store file, without creating its folder (empty as dataFolder).
[[nodiscard]] QString storePath();

// The full path of the store file, creating the folder when it is missing (a failure
// to create it is left to the read or write that follows). Nullopt when the platform
// reports no data directory at all.
[[nodiscard]] std::optional<QString> dataPath();

// What the app knows of the store file it last read or wrote, so that a save can tell
// whether another program has changed or replaced it since. A file rewritten within
// the same tick of the file system's clock keeps its modification time; when that
// could have happened unseen, the content's hash is kept as well.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the Unix epoch
    std::optional<QByteArray> contentHash;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The hash kept in a FileIdentity: of the bytes a file holds.
[[nodiscard]] QByteArray contentHash(QByteArrayView bytes);

// The identity of the regular file at `path` (a symbolic link is followed) as the
// file system reports it, without a content hash; nullopt when there is none.
[[nodiscard]] std::optional<FileIdentity> fileIdentity(const QString& path);

// True when the file at `path` is the one `known` describes: the same file, not
// changed since (its content hashed again when `known` holds a hash).
[[nodiscard]] bool isKnownFile(const QString& path, const std::optional<FileIdentity>& known);

// True while a write to the file `identity` describes could still leave its
// modification time as it is (the file system's clock has not moved past it), so
// that only its content hash tells a change.
[[nodiscard]] bool changeMayKeepTheTime(const FileIdentity& identity);

// True when the two describe one file in one state as far as the file system tells
// (the content hashes are not compared): a file renamed keeps its identity.
[[nodiscard]] bool sameFile(const FileIdentity& a, const FileIdentity& b);

struct LoadResult {
    enum class Status { missing, loaded, unreadable };
    Status status = Status::missing;
    QList<TovraDocument> documents; // filled only when loaded
    std::optional<FileIdentity> identity; // of the file read, when loaded
    // Records held keys this version does not know: the documents lack what they held.
    bool unknownKeys = false;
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
// and then the folder to disk; closing and renaming it over the old file; checking
// the file it replaced (saveDocuments only). For measurements; the app does not need
// them.
struct WriteTimes {
    qint64 encodeNs = 0;
    qint64 writeNs = 0;
    qint64 syncNs = 0;
    qint64 replaceNs = 0;
    qint64 checkNs = 0;
};
// The same write, filling in the times when given.
[[nodiscard]] std::optional<QString> write(const QString& path, const QByteArray& bytes, WriteTimes* times);

// Encodes the documents (as encodeDocuments does) and writes them as write() does,
// without ever holding the whole text in one buffer: the pictures' Base64 texts go to
// the file straight from the documents. The way to save the store.
[[nodiscard]] std::optional<QString> writeDocuments(
    const QString& path, const QList<TovraDocument>& documents, WriteTimes* times = nullptr);

// The outcome of saveDocuments.
struct SaveResult {
    std::optional<QString> error; // the platform's description of the failure
    // Another program had changed or replaced the store: its version was moved here.
    std::optional<QString> externalCopy;
    std::optional<FileIdentity> identity; // of the file written, on success
};

// writeDocuments for a store the app knows: `known` is the identity of the file it
// last read or wrote there (nullopt when there was none). The new file takes the old
// one's place in one exchange, so whatever was there is never destroyed unseen: the
// app's own file is removed unless another program still has it open for writing
// (a late write through that handle would be lost), another program's version, or
// that file, is moved aside as
// data.json.external-<date-time> (named as setAsideUnreadable names its files). A
// store deleted by another program is simply written again.
[[nodiscard]] SaveResult saveDocuments(const QString& path, const QList<TovraDocument>& documents,
    const std::optional<FileIdentity>& known, WriteTimes* times = nullptr);

// How long a temporary file must have gone unwritten before it counts as left over.
constexpr int leftoverMinimumAgeSeconds = 600;

// Removes the temporary files that writes of the store at `path` leave behind when
// the process dies during a save (.data.json.tmp-XXXXXX beside the file written, a
// symbolic link's target). Only regular files of this user with exactly that name,
// last written at least leftoverMinimumAgeSeconds ago, go; nothing else in the folder
// is touched. Call it only while holding the store's single-instance lock, since
// another process's save in progress looks the same; the age covers processes on
// other machines, which that lock does not see. Returns the number of files removed.
int removeLeftoverTemporaryFiles(const QString& path);

// Moves an unreadable store aside, beside itself, under a name that says what it is
// (data.json.unreadable-<date-time>), so a later save cannot overwrite it. Returns
// the new path, or nullopt when it could not be moved (then nothing may be saved
// over it).
[[nodiscard]] std::optional<QString> setAsideUnreadable(const QString& path);

// Moves a sync engine's copy of the store, once its content is in the store, beside
// the store as data.json.merged-<date-time> (named as setAsideUnreadable names its
// files), so it is not merged twice. Returns the new path, or nullopt with errno set.
[[nodiscard]] std::optional<QString> setAsideMerged(const QString& copyPath, const QString& storePath);

} // namespace StoreFile
