// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The copies a sync engine leaves beside a file that two machines changed at once:
// Syncthing's "data.sync-conflict-<date>-<time>-<device>.json" and Nextcloud's
// "data (conflicted copy <…>).json", for the store "data.json".
namespace ConflictCopy {

// True when `fileName` (a name, no folder) is such a copy of the file named
// `storeFileName`.
[[nodiscard]] bool isCopyOf(const QString& storeFileName, const QString& fileName);

} // namespace ConflictCopy
