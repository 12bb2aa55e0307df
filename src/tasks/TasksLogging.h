// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of the tasks panel that it shows only as "Nothing scheduled" or not at
// all: the calendar service, its module. Defined here, not in a source file, as both
// the app and the calendar's module (a library of its own) log under it.
inline const QLoggingCategory& lcTasks()
{
    static const QLoggingCategory category("tovra.tasks");
    return category;
}
