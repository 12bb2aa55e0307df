// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
}

// One Hunspell dictionary read by Nuspell. Checking and suggesting do not change
// it, so one loaded dictionary serves every thread at once.
class SpellDictionary {
public:
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary&) = delete;
    SpellDictionary& operator=(const SpellDictionary&) = delete;

    // The dictionary names to try for a locale such as "de_AT.UTF-8": "de_AT",
    // then "de"; "en_US" for an empty, "C" or "POSIX" locale.
    [[nodiscard]] static QStringList namesForLocale(const QString& locale);
    // The folders Nuspell searches ($DICPATH, the user's and the system's hunspell
    // and myspell folders).
    [[nodiscard]] static QStringList defaultFolders();

    // The first of the names found in the folders, read; for a bare language
    // ("de"), any dictionary of that language ("de_DE", ...). Null when none is
    // there or it cannot be read.
    [[nodiscard]] static std::unique_ptr<SpellDictionary> load(
        const QStringList& names, const QStringList& folders);

    [[nodiscard]] QString name() const { return m_name; }
    // The script of the dictionary's language; words in another are not checked.
    [[nodiscard]] QChar::Script script() const { return m_script; }

    [[nodiscard]] bool isCorrect(QStringView word) const;
    // The dictionary's best replacements, at most `limit`.
    [[nodiscard]] QStringList suggestions(QStringView word, int limit = 5) const;

private:
    SpellDictionary(QString name, std::unique_ptr<nuspell::Dictionary> dictionary);

    QString m_name;
    QChar::Script m_script = QChar::Script_Latin;
    std::unique_ptr<nuspell::Dictionary> m_dictionary;
};
