// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Space.h"

// Turns a space into its stored name and back; reading compares against the written names, so the
// two directions cannot disagree.
QString spaceString(Space space)
{
    switch (space) {
    case Space::ideas:
        return QStringLiteral("ideas");
    case Space::work:
        return QStringLiteral("work");
    case Space::journal:
        return QStringLiteral("journal");
    }
    return {};
}

std::optional<Space> spaceFromString(QStringView text)
{
    for (Space space : allSpaces) {
        if (text == spaceString(space))
            return space;
    }
    // The match is exact: "Work" or empty text ends here, and the store's decoding fails.
    return std::nullopt;
}
