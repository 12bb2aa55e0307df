// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellWords.h"

#include <QTest>

namespace {

// The words found, as text, joined by "|".
QString found(const QString& text, QChar::Script script = QChar::Script_Latin)
{
    // The ranges index UTF-16 units of the text, the same units mid() counts in, so they can be
    // cut out directly.
    QStringList words;
    for (const SpellWords::Range& range : SpellWords::checkable(text, script))
        words.append(text.mid(range.start, range.length));
    return words.join(u'|');
}

} // namespace

// Tests how text is split into checkable words, with no dictionary involved: misspelled words pass
// through like any others, and only what is left out matters.
class SpellWordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("plain words and punctuation") << "Hello, wrold! (again)"
                                                     << "Hello|wrold|again";
        QTest::newRow("apostrophe inside a word") << "don't rock'n'roll"
                                                  << "don't|rock'n'roll";
        QTest::newRow("typographic apostrophe") << u"it\u2019s"_qs << u"it\u2019s"_qs;
        // Apostrophes at either edge are not part of the word, so "James'" is looked up as
        // "James".
        QTest::newRow("quotes around a word") << "'quoted' James'"
                                              << "quoted|James";
        // A double hyphen yields no empty word between its two parts.
        QTest::newRow("hyphens separate") << "well-known self--made -dash"
                                          << "well|known|self|made|dash";
        QTest::newRow("URLs") << "see https://exmaple.org/pth?q=1 and www.exmaple.com now"
                              << "see|and|now";
        // A dot inside a token makes it a name and drops all of it, while the full stop after
        // "end" is plain punctuation.
        QTest::newRow("domain and file names") << "exmaple.com notes.txt end."
                                               << "end";
        QTest::newRow("e-mail addresses") << "mail jon.doe@exmaple.org or <a@b.cc>"
                                          << "mail|or";
        // One digit rules out the whole token: "3rd" must not leave "rd" behind to be marked.
        QTest::newRow("numbers and words with digits") << "in 1990 the mp3 3rd 4.5 12:30"
                                                       << "in|the";
        // A single capital is still a word; the rule for capitals needs at least two letters.
        QTest::newRow("capitals only") << "NASA and HTML but I and A"
                                       << "and|but|I|and|A";
        QTest::newRow("mixed case is checked") << "McDonald iPhone"
                                               << "McDonald|iPhone";
        // The second word spells its accent as a separate combining mark, which must not split it
        // in two.
        QTest::newRow("accented Latin") << u"caf\u00e9 nai\u0308ve"_qs << u"caf\u00e9|nai\u0308ve"_qs;
        QTest::newRow("CJK left alone") << u"\u6771\u4eac\u30bf\u30ef\u30fc is tall"_qs << "is|tall";
        QTest::newRow("Cyrillic under a Latin dictionary")
            << u"\u043f\u0440\u0438\u0432\u0435\u0442 word"_qs << "word";
        // Each of the two letters takes two UTF-16 units, so they fill 0 to 3 and "ok" starts at
        // 5. Miscounting the pairs would shift every later range.
        QTest::newRow("letters outside the BMP") << u"\U0001D400\U0001D401 ok"_qs << "ok";
        // An underscore drops the whole token; it does not separate words as a hyphen does.
        QTest::newRow("identifiers") << "snake_case value"
                                     << "value";
        QTest::newRow("empty and spaces") << "  \n\t "
                                          << "";
    }
    void splitting()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(found(text), words);
    }

    void otherScriptsUnderTheirOwnDictionary()
    {
        QCOMPARE(found(u"\u043f\u0440\u0438\u0432\u0435\u0442 word"_qs, QChar::Script_Cyrillic),
            u"\u043f\u0440\u0438\u0432\u0435\u0442"_qs);
    }

    void wordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        QTest::newRow("inside") << "one twoo three" << 6 << "twoo";
        QTest::newRow("at its start") << "one twoo three" << 4 << "twoo";
        // "twoo" covers 4 to 7, and position 8 still finds it.
        QTest::newRow("right after its end") << "one twoo three" << 8 << "twoo";
        // The words cover 0 to 2 and 5 to 7. With two spaces, position 4 touches neither; with one
        // it would be the start of "two".
        QTest::newRow("between words") << "one  two" << 4 << "";
        QTest::newRow("in a link") << "see www.exmaple.com" << 10 << "";
        // A position beyond the text is accepted and finds nothing.
        QTest::newRow("after the text") << "word" << 9 << "";
        QTest::newRow("hyphen part") << "well-knwon" << 7 << "knwon";
    }
    void wordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, word);
        const SpellWords::Range range = SpellWords::wordAt(text, position);
        // When there is no word the range cuts out an empty string, which is what the empty rows
        // expect.
        QCOMPARE(text.mid(range.start, range.length), word);
    }
};

int runSpellWordsTests(int argc, char** argv)
{
    SpellWordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spellwords.moc"
