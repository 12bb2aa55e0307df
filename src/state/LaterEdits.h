// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "StoreMerge.h"
#include "TovraDocument.h"

#include <QList>

// A merge runs off the GUI thread on a copy of the list ("ours" as it was then),
// while the user goes on typing. Before its result becomes the state, what changed
// here since that copy is carried over onto it: each record edited here since is
// merged again (StoreMerge::merge, the copy as the base, this side as ours, the
// merged record as theirs), so a block both changed keeps ours in place and theirs
// right after it like any conflict; a record made here since is kept, and one
// deleted here since goes unless theirs changed it. Pure: values in, values out.
namespace LaterEdits {

// Whether two blocks hold the same thing; copies sharing their data compare at once.
[[nodiscard]] bool sameBlock(const Block& a, const Block& b);

// Carries onto `merged` (and its `conflicts`) what `current` changed since `mergedOurs`.
void carryOver(QList<TovraDocument>& merged, QList<StoreMerge::Conflict>& conflicts,
    const QList<TovraDocument>& mergedOurs, const QList<TovraDocument>& current);

} // namespace LaterEdits
