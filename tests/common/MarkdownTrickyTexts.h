// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that would read as Markdown structure, or lose a character, if they were
// written as they stand: the export escapes them, and reading its Markdown back
// gives each of them again. The export's tests and the import's round trip share them.

#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

namespace MarkdownTrickyTexts {

inline QStringList all()
{
    return {
        "# not a heading",
        "###### six",
        "> not a quote",
        "- not a list",
        "+ plus",
        "* star",
        "1. first",
        "2) second",
        "1986. A fine year",
        "```",
        "``` js",
        "~~~",
        "    four spaces in",
        "\ttab in",
        " one space in",
        "trailing spaces  ",
        "trailing tab\t",
        "---",
        "***",
        "___",
        "a\n---",
        "a\n===",
        "a\n- b\n> c\n# d",
        "| a | b |\n| - | - |",
        "a | b\n--|--",
        "*emph* _em_ **strong** __strong__",
        "snake_case_name and _under_ and a_",
        "`code` and ``more``",
        "[link](https://example.com) ![image](x.png) [ref]",
        "[ref]: /url",
        "[^1] and\n[^1]: note",
        "<b>bold</b> <!-- comment --> <?php ?> </div>",
        "<div>\nblock\n</div>",
        "a < b > c",
        "&amp; &#42; &copy &x",
        "Tom & Jerry",
        "back\\slash \\* and C:\\Users\\me\\",
        "ends with a backslash\\",
        "~~struck~~ ~one~",
        "https://example.com/a_b*c~d and https://example.com/x(y) and (see http://a.org).",
        "http://example.com/?a=1&amp;b=2 and ftp://files.example.org/",
        "www.example.org and xwww.example.org",
        "mail me@example.com",
        "<2024@example.org> <me@example.org> <1a>",
        "x\n:--",
        "a|b\n:-:",
        "https://example.org/[x]/[ ]",
        "^1 first",
        "<https://example.com>",
        "#hashtag # and # end #",
        "emoji 🎉, ünïcödé, 漢字",
        "=",
        "-",
        "a\n\n\nb",
        "  \n  ",
        "x  \n  y",
        "100 * 2 = 200 and 3*4",
        "!important",
        "a\r\nb",
    };
}

// A "text" column and a row for each text that `keep` keeps, named so that its line
// breaks and tabs show.
inline void addRows(const std::function<bool(const QString&)>& keep = {})
{
    QTest::addColumn<QString>("text");
    for (const QString& text : all()) {
        if (keep && !keep(text))
            continue;
        QString name = text;
        name.replace(u'\n', u'⏎').replace(u'\r', u'␍').replace(u'\t', u'⇥');
        QTest::newRow(qPrintable(name)) << text;
    }
}

} // namespace MarkdownTrickyTexts
