// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where this machine keeps the files that say which process serves a store: the
// single-instance lock and socket. They belong to this machine and this user alone,
// so they never lie beside the store, which a sync engine or a network file system
// may share with other machines (a lock copied from one kept the app from starting
// on the other).
namespace InstanceFolder {

struct Found {
    std::optional<QString> folder; // absent when no private folder could be had
    QStringList passedOver; // why a candidate was not taken, for the log
};

// The session's runtime folder when it is a private folder of this user; else the
// folder "tovra-<uid>" in `tempFolder`, made when missing; else, when another user
// has taken that name first, `ownFolder` (made when missing), which lies in this
// user's own files where no one else can plant anything. A candidate is taken only
// when it is a folder itself (not a link to one), owned by this user and closed to
// everyone else: a folder in a shared place such as /tmp may have been planted by
// another user, and a socket in it may be theirs.
[[nodiscard]] Found locate(
    const QString& runtimeFolder, const QString& tempFolder, const QString& ownFolder = {});
// The same for this process: $XDG_RUNTIME_DIR (or, when it is not set, the session's
// usual /run/user/<uid>), the temporary folder, then a folder of this machine in the
// user's cache folder.
[[nodiscard]] Found locate();

// Why `folder` is not a private folder of this user; nullopt when it is.
[[nodiscard]] std::optional<QString> problemWith(const QString& folder);

// The name of a store's lock and socket in that folder, from the store's canonical
// path: the same store reached through another path (a link, "..") is one store.
[[nodiscard]] QString baseName(const QString& storePath);

} // namespace InstanceFolder
