// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreMerge.h"

namespace StoreMerge {

Result merge(const QList<TovraDocument>& base, const QList<TovraDocument>& ours, const QList<TovraDocument>& theirs)
{
    Q_UNUSED(base);
    Q_UNUSED(theirs);
    // Placeholder until the merge by id lands: ours, untouched.
    return Result {ours, {}, false};
}

} // namespace StoreMerge
