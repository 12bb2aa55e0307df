// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TodoItem.h"

TodoItem TodoItem::make(const QString& text)
{
    return TodoItem {QUuid::createUuid(), text, false};
}
