// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One occurrence of an event in one of the user's calendars, as the tasks panel shows it.
struct CalendarEvent {
    QString identifier; // stable per occurrence of an event; keys the rows
    std::optional<QString> title; // absent when the event has no summary
    QDateTime start; // absolute instant (all-day events: local midnight of their date)
};

Q_DECLARE_METATYPE(CalendarEvent)
