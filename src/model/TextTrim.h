// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// Unicode White_Space, line breaks included (LF, CR, VT, FF, NEL, LS, PS).
[[nodiscard]] bool isWhitespaceOrNewline(char32_t c);
// Space separators (category Zs) and the tab; line breaks are not included.
[[nodiscard]] bool isSpaceOrTab(char32_t c);

// Both ends trimmed of whitespace and newlines (titles, spark capture).
[[nodiscard]] QString trimmedWhitespace(QStringView text);
// Both ends trimmed of spaces and tabs only (banner heading test, quick-add, spark button).
[[nodiscard]] QString trimmedSpacesTabs(QStringView text);
[[nodiscard]] bool isBlank(QStringView text);
