// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The texts a view shows without the translation system, read from the QML itself:
// every string literal given to a property the user reads (text, title, message,
// buttonText, placeholderText, tip, word, detail, label, acceptLabel, nameFilters,
// shortcutText, Accessible.name and .description, ToolTip.text), also in a model's
// entries and on the lines a value goes on over. A literal passes inside qsTr() or
// another call that hands back a translated or a key's text (KeyNames.of,
// TovraVoice.pick), as the operand of a comparison, without a letter ("/ "), or as the
// app's name. Each one found is "File.qml:line: text".
namespace ViewTexts {
[[nodiscard]] QStringList untranslatedIn(const QString& qml, const QString& fileName);
// The same for every view of the QML module, with the number of views read.
struct Found {
    QStringList untranslated;
    int viewCount = 0;
};
[[nodiscard]] Found inModule();
}
