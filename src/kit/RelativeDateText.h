// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Timestamp.h"

#include <QCoreApplication>
#include <QString>

// How long ago a moment was, as the views write it: "Just now", "5m ago", "3h ago",
// "Yesterday", "4d ago", then the date ("Mar 4"). The buckets are elapsed time (a day
// is 86,400 s), not calendar days; a moment in the future is "Just now".
class RelativeDateText {
    Q_DECLARE_TR_FUNCTIONS(RelativeDateText)

public:
    [[nodiscard]] static QString of(Timestamp reference, Timestamp now);
};
