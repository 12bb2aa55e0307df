// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar module's one entry point, looked up by name when the module is loaded.
#include "EdsCalendarSource.h"

extern "C" Q_DECL_EXPORT CalendarSource* tovraCreateEdsCalendarSource()
{
    return new EdsCalendarSource();
}
