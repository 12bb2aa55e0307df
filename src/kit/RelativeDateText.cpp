// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RelativeDateText.h"

#include <QLocale>

QString RelativeDateText::of(Timestamp reference, Timestamp now)
{
    const double e = now - reference;
    if (e < 60)
        return tr("Just now");
    // The count is written in plain digits, directly followed by the unit.
    if (e < 3600)
        return tr("%nm ago", "minutes", int(e / 60));
    if (e < 86400)
        return tr("%nh ago", "hours", int(e / 3600));
    if (e < 172800)
        return tr("Yesterday");
    if (e < 604800)
        return tr("%nd ago", "days", int(e / 86400));
    //: The date of a change a week or more ago, as a QLocale date pattern.
    return QLocale().toString(dateTimeFromTimestamp(reference).toLocalTime(), tr("MMM d"));
}
