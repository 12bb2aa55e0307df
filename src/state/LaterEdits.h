// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "StoreMerge.h"
#include "TovraDocument.h"

#include <QList>

// A merge runs off the GUI thread on a copy of the list ("ours" as it was then),
// while the user goes on typing. Before its result becomes the state, what changed
// here since that copy is carried over onto it, block by block, with the same rules
// as the merge: a record or block changed here only since then takes this side's
// version; one both changed keeps ours in place and theirs right after it as a new
// block (a conflict); one added here is kept after the block it followed; one deleted
// here goes unless theirs changed it. Pure: values in, values out.
namespace LaterEdits {

// Whether two blocks hold the same thing; copies sharing their data compare at once.
[[nodiscard]] bool sameBlock(const Block& a, const Block& b);

// Carries onto `merged` (and its `conflicts`) what `current` changed since `mergedOurs`.
void carryOver(QList<TovraDocument>& merged, QList<StoreMerge::Conflict>& conflicts,
    const QList<TovraDocument>& mergedOurs, const QList<TovraDocument>& current);

} // namespace LaterEdits
