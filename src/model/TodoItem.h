// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUuid>

// One checklist entry.
struct TodoItem {
    QUuid id;
    QString text;
    bool done = false;

    [[nodiscard]] static TodoItem make(const QString& text = {});
};
