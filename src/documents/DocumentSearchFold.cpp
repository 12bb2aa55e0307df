// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentSearchFold.h"

namespace {

// Turns text into the form search compares and keeps track of where each folded character came
// from. The constructor runs foldInto with a callback that records one original position per
// folded UTF-16 unit, then keeps that list only if some position moved; fold() runs the same code
// without recording. A caller searches folded() and passes the hit to originalRange, which goes
// through originalPosition to get back to the original text. joined() builds the same state for a
// longer text out of folds already made, shifting their positions by each part's offset.
bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

void appendFolded(QString& out, char32_t c)
{
    // toCaseFolded maps one code point to one code point, so case folding by itself never
    // lengthens the text in characters.
    const char32_t folded = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(folded)) {
        out.append(QChar(QChar::highSurrogate(folded)));
        out.append(QChar(QChar::lowSurrogate(folded)));
    } else {
        out.append(QChar(char16_t(folded)));
    }
}

// Folds text into out; when map is given, the original position of each folded
// character goes there. Returns whether the fold kept every position.
template <typename OnChar> bool foldInto(QStringView text, QString& out, OnChar&& onChar)
{
    bool samePositions = true;
    const qsizetype size = text.size();
    out.reserve(size);
    // The index moves on by the width of the code point just read, which is two units for a
    // surrogate pair.
    for (qsizetype i = 0; i < size;) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            // The common case, without a look-up.
            out.append(QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u));
            onChar(i);
            ++i;
            continue;
        }
        char32_t c = u;
        qsizetype width = 1;
        // A surrogate without its partner is treated as a character of width one and passes
        // through, so malformed text can't read past the end.
        if (ch.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, text[i + 1]);
            width = 2;
        }
        const qsizetype before = out.size();
        if (isMark(c)) {
            // A combining mark of the letter before it: left out.
        } else if (QChar::decompositionTag(c) == QChar::Canonical) {
            const QString parts = QChar::decomposition(c);
            // A canonical decomposition can hold several non-marks: a Hangul syllable splits into
            // two or three jamo, each of which is appended. For "é" the parts are "e" and an
            // accent, and the accent is skipped.
            for (qsizetype p = 0; p < parts.size();) {
                char32_t part = parts[p].unicode();
                qsizetype partWidth = 1;
                if (parts[p].isHighSurrogate() && p + 1 < parts.size()) {
                    part = QChar::surrogateToUcs4(parts[p], parts[p + 1]);
                    partWidth = 2;
                }
                if (!isMark(part))
                    appendFolded(out, part);
                p += partWidth;
            }
        } else {
            appendFolded(out, c);
        }
        // Every unit this character produced points at its first original unit, which keeps the
        // map exactly as long as the folded text.
        for (qsizetype k = before; k < out.size(); ++k)
            onChar(i);
        // A dropped mark gives 0 units for a width of 1, and a split syllable gives more than its
        // width; either shifts all that follows.
        if (out.size() - before != width)
            samePositions = false;
        i += width;
    }
    return samePositions;
}

} // namespace

DocumentSearchFold::DocumentSearchFold(QStringView text)
    : m_originalSize(text.size())
{
    QList<qsizetype> map;
    map.reserve(text.size());
    const bool same = foldInto(text, m_folded, [&](qsizetype original) { map.append(original); });
    if (!same)
        m_map = std::move(map);
}

qsizetype DocumentSearchFold::originalPosition(qsizetype folded) const
{
    // This check comes before the map look-up because the end of a match may lie one past the last
    // folded character.
    if (folded >= m_folded.size())
        return m_originalSize;
    if (m_map.isEmpty())
        return folded;
    return m_map[folded];
}

DocumentSearchFold::Range DocumentSearchFold::originalRange(qsizetype start, qsizetype length) const
{
    const qsizetype from = originalPosition(start);
    // A match that reaches the folded end runs to the original end, so marks after the last letter
    // are included: in "ae" plus a combining accent, the match "e" gives start 1, length 2.
    qsizetype to = m_originalSize;
    if (start + length < m_folded.size()) {
        to = originalPosition(start + length);
    }
    // A match ending inside a decomposed letter covers the whole letter, and the
    // marks that follow the last letter belong to it.
    if (!m_map.isEmpty() && start + length < m_folded.size() && length > 0
        && originalPosition(start + length - 1) == to) {
        // A Hangul syllable of three jamo followed by "a" has the map 0, 0, 0, 1. A match on the
        // first jamo alone would end at 0 and be empty; stepping k to 3 makes it end at 1.
        qsizetype k = start + length;
        while (k < m_folded.size() && originalPosition(k) == to)
            ++k;
        to = originalPosition(k);
    }
    return {from, std::max<qsizetype>(0, to - from)};
}

QString DocumentSearchFold::fold(QStringView text)
{
    QString out;
    foldInto(text, out, [](qsizetype) {});
    return out;
}

// Each part's fold pointer is dereferenced unchecked, so it must be set and stay alive during the
// call.
DocumentSearchFold DocumentSearchFold::joined(const QList<Part>& parts)
{
    DocumentSearchFold result;
    qsizetype folded = 0;
    bool samePositions = true;
    for (const Part& part : parts) {
        folded += part.fold->m_folded.size() + (part.separator ? 1 : 0);
        result.m_originalSize += part.fold->m_originalSize + (part.separator ? 1 : 0);
        samePositions = samePositions && part.fold->m_map.isEmpty();
    }
    result.m_folded.reserve(folded);
    if (!samePositions)
        result.m_map.reserve(folded);
    // Where the current part begins in the joined original. With "e" plus an accent, a line feed
    // and then "b", the folded text has 3 units and the map is 0, 2, 3.
    qsizetype offset = 0;
    for (const Part& part : parts) {
        result.m_folded.append(part.fold->m_folded);
        if (!samePositions) {
            for (qsizetype k = 0; k < part.fold->m_folded.size(); ++k)
                result.m_map.append(offset + part.fold->originalPosition(k));
        }
        offset += part.fold->m_originalSize;
        if (part.separator) {
            const char16_t c = part.separator;
            result.m_folded.append(QChar(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c));
            if (!samePositions)
                result.m_map.append(offset);
            ++offset;
        }
    }
    return result;
}
