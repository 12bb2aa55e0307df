// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextTrim.h"

// Sorts single code points into blanks and line breaks, then builds trimming and the blank test on
// that. The wider test starts from the narrower one and adds line breaks, and both trimming
// functions pass one of the two to a shared template.
bool isSpaceOrTab(char32_t c)
{
    switch (c) {
    case 0x0009:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool isWhitespaceOrNewline(char32_t c)
{
    if (isSpaceOrTab(c))
        return true;
    return (c >= 0x000A && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

namespace {
template <typename Pred> QString trimmedBy(QStringView text, Pred isTrimmed)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every character of both sets lies in the Basic Multilingual Plane.
    while (begin < end && isTrimmed(text[begin].unicode()))
        ++begin;
    // Stopping at begin covers text that is all blanks: for two spaces begin is already 2, so this
    // loop never runs and the slice is empty.
    while (end > begin && isTrimmed(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin).toString();
}
}

QString trimmedWhitespace(QStringView text)
{
    return trimmedBy(text, isWhitespaceOrNewline);
}

QString trimmedSpacesTabs(QStringView text)
{
    return trimmedBy(text, isSpaceOrTab);
}

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!isWhitespaceOrNewline(c.unicode()))
            return false;
    }
    return true;
}
