// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IdText.h"

// Turns ids into text and back; QUuid writes lower case, hence toUpper, and its parser accepts
// either case.
QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString idTextOrEmpty(const QUuid& id)
{
    return id.isNull() ? QString() : idText(id);
}

QUuid idFromText(QStringView text)
{
    return QUuid::fromString(text);
}
