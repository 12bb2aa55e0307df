// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>

// The symbol names the views give their icons, read from the QML itself: the name of
// an Icon item, the iconName or icon of a button or menu entry (also in a model's
// entries), and Icons.glyph("..."). Only literal strings count; a name bound to
// another property is found where that property is given its string.
namespace ViewSymbols {
// The QML text with its comments blanked out, string literals and offsets kept.
[[nodiscard]] QString withoutComments(const QString& qml);
// The end of the string literal that opens at `quote`, or the text's end.
[[nodiscard]] qsizetype endOfString(const QString& text, qsizetype quote);
// The symbols named in one QML text.
[[nodiscard]] QSet<QString> inQml(const QString& qml);
// The symbols named in the views of the QML module, with the number of views read.
struct Found {
    QSet<QString> symbols;
    int viewCount = 0;
};
[[nodiscard]] Found inModule();
}
