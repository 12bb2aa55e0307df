// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellWords.h"

#include <QString>

namespace SpellWords {
namespace {

// Finds the words of a text that a dictionary can judge, as positions in UTF-16 units. The text is
// cut at spaces into chunks, and a chunk that looks like a link, an address or a file name is
// dropped whole. The other chunks are split into words, which are then refused or kept by their
// digits, script and capitals. A whole text and the word around one position go through the same
// helpers, so both agree on where a word starts and ends.
bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019';
}

// The code point at i, and how many UTF-16 units it takes.
char32_t codePointAt(QStringView text, int i, int* units)
{
    // A surrogate without its partner comes back as its own value with one unit, so callers move
    // forward on broken text too.
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

bool isWordPart(char32_t c)
{
    // Digits and underscores belong to a word here so that "mp3" stays whole and isCheckable() can
    // refuse all of it; split at the digit, "mp" would be checked alone.
    return QChar::isLetterOrNumber(c) || QChar::category(c) == QChar::Mark_NonSpacing
        || QChar::category(c) == QChar::Mark_SpacingCombining || c == U'_';
}

// A stretch between spaces that a dictionary has no say on: a link, an address,
// a domain or file name ("example.com", "notes.txt").
bool looksLikeAddress(QStringView chunk)
{
    if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive)
        || chunk.startsWith(u"mailto:", Qt::CaseInsensitive))
        return true;
    const qsizetype at = chunk.indexOf(u'@');
    if (at > 0 && at + 1 < chunk.size() && chunk.indexOf(u'.', at + 1) > at + 1)
        return true;
    // A dot with a word character before it and a letter right after it.
    for (qsizetype i = 1; i + 1 < chunk.size(); ++i) {
        // "3.5" and a closing "end." do not match, as no letter follows the dot. "e.g." does, and
        // is left unchecked.
        if (chunk[i] == u'.' && chunk[i - 1].isLetterOrNumber() && chunk[i + 1].isLetter())
            return true;
    }
    return false;
}

bool isCheckable(QStringView word, QChar::Script script)
{
    int letters = 0;
    bool lower = false;
    for (int i = 0; i < word.size();) {
        int units = 1;
        const char32_t c = codePointAt(word, i, &units);
        i += units;
        if (QChar::isDigit(c) || QChar::category(c) == QChar::Number_Letter
            || QChar::category(c) == QChar::Number_Other || c == U'_')
            return false;
        if (!QChar::isLetter(c))
            continue;
        const QChar::Script own = QChar::script(c);
        if (own != script && own != QChar::Script_Common && own != QChar::Script_Inherited)
            return false;
        ++letters;
        // A letter without case counts as lower case; otherwise Hebrew or Arabic words would be
        // refused as all capitals.
        lower = lower || QChar::isLower(c) || !QChar::isUpper(c);
    }
    // "USA" has three letters and none in lower case, so it is refused; "I" passes as a single
    // letter, and "NASA's" passes through its s.
    return letters > 0 && (lower || letters == 1);
}

// Calls found(range) for each word of text[from, to), a stretch without spaces.
template <typename Found> void forEachWord(QStringView text, int from, int to, Found found)
{
    int i = from;
    while (i < to) {
        int units = 1;
        char32_t c = codePointAt(text, i, &units);
        if (!isWordPart(c)) {
            i += units;
            continue;
        }
        const int start = i;
        int end = i + units;
        i = end;
        while (i < to) {
            c = codePointAt(text, i, &units);
            if (isWordPart(c)) {
                i += units;
                end = i;
                continue;
            }
            // An apostrophe joins only when a letter follows it.
            if (isApostrophe(c) && i + 1 < to) {
                // In "'don't'" the first apostrophe starts no word, the inner one joins because t
                // follows, and the last one ends the word, which gives {1, 5}.
                int nextUnits = 1;
                if (isWordPart(codePointAt(text, i + 1, &nextUnits))) {
                    i += 1;
                    continue;
                }
            }
            break;
        }
        if (!found(Range {start, end - start}))
            return;
    }
}

int chunkEnd(QStringView text, int from)
{
    int i = from;
    while (i < text.size() && !text[i].isSpace())
        ++i;
    return i;
}

} // namespace

QList<Range> checkable(QStringView text, QChar::Script script)
{
    QList<Range> words;
    int i = 0;
    const int size = int(text.size());
    while (i < size) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const int end = chunkEnd(text, i);
        if (!looksLikeAddress(text.mid(i, end - i))) {
            // The whole text is passed with bounds, not the chunk alone, so the ranges need no
            // shifting.
            forEachWord(text, i, end, [&](Range range) {
                if (isCheckable(text.mid(range.start, range.length), script))
                    words.append(range);
                return true;
            });
        }
        i = end;
    }
    return words;
}

Range wordAt(QStringView text, int position, QChar::Script script)
{
    const int size = int(text.size());
    if (position < 0 || position > size)
        return {};
    int start = position;
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    const int end = chunkEnd(text, position);
    // Start and end meet when the position has a space or an edge of the text on both sides.
    if (start == end || looksLikeAddress(text.mid(start, end - start)))
        return {};
    Range hit;
    forEachWord(text, start, end, [&](Range range) {
        // Words come in text order, so the walk stops at the first one that reaches the position.
        // In "well-known" position 4 hits {0, 4}, while position 5 passes that word and hits {5,
        // 5}.
        if (range.start > position)
            return false;
        if (position <= range.end() && isCheckable(text.mid(range.start, range.length), script))
            hit = range;
        return position > range.end();
    });
    return hit;
}

QString normalized(QStringView word)
{
    QString result = word.toString();
    // One character replaces one, so the length stays the same.
    result.replace(u'\u2019', u'\'');
    return result;
}

} // namespace SpellWords
