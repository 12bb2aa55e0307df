// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpokenTimeLeft.h"

// Rounds up to minutes begun: 60 seconds give 1, 61 give 2; shorter times have fixed phrases.
QString SpokenTimeLeft::text(int seconds)
{
    if (seconds <= 0)
        return tr("No time left");
    if (seconds < 60)
        return tr("Less than a minute left");
    return tr("%n minute(s) left", nullptr, (seconds + 59) / 60);
}
