// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Short one-liners, picked at random, never the same line twice in a row for one key.
namespace TovraVoice {

[[nodiscard]] QStringList emptyNotes();
[[nodiscard]] QStringList errorLines();

// A line of the table; the key names the table's no-repeat memory.
[[nodiscard]] QString pick(const QStringList& table, const QString& key);

} // namespace TovraVoice
