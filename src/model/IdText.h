// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUuid>

// The text form of ids wherever they leave C++ (QML, the tasks and sparks models):
// 36 characters, upper case, no braces.
[[nodiscard]] QString idText(const QUuid& id);
// The same, but the null id ("none") is the empty text.
[[nodiscard]] QString idTextOrEmpty(const QUuid& id);
// Either text form back, braces or none, either case; the null id for anything else.
[[nodiscard]] QUuid idFromText(QStringView text);
