// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

// Where the words to check are in a text. A word is a run of letters (with their
// combining marks) and apostrophes between letters, so "don't" is one word;
// hyphens separate words ("well-known" is two). Left alone, because a dictionary
// cannot judge them: anything in a stretch that looks like a URL or an e-mail
// address, words holding a digit, words in capitals only (two letters or more),
// and words with a letter outside the dictionary's script (CJK, Cyrillic under an
// English dictionary, ...).
namespace SpellWords {

struct Range {
    int start = 0;
    int length = 0;
    [[nodiscard]] int end() const { return start + length; }
    friend bool operator==(const Range&, const Range&) = default;
};

[[nodiscard]] QList<Range> checkable(QStringView text, QChar::Script script = QChar::Script_Latin);

// The word around a position (a position at either end counts as inside), found
// the same way; an empty range when there is none there.
[[nodiscard]] Range wordAt(QStringView text, int position, QChar::Script script = QChar::Script_Latin);

// Typographic apostrophes as the dictionaries spell them.
[[nodiscard]] QString normalized(QStringView word);

} // namespace SpellWords
