// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The user's own words: a plain UTF-8 file, one word a line, replaced atomically
// on every addition. A damaged file gives up only what cannot be read: lines that
// are not UTF-8 text are kept byte for byte and written back with the words, so
// an addition never loses them either.
class PersonalWordList {
public:
    // The list's file, "personal-dictionary.txt" in the folder "Tovra" of the
    // user's data directory; empty when there is none.
    [[nodiscard]] static QString defaultPath();

    explicit PersonalWordList(QString path = defaultPath());

    // A list of words typed one by one stays far below this; a larger file is not
    // one (or is broken), and reading it would take seconds and a lot of memory.
    static constexpr qint64 maxFileSize = qint64(8) << 20;

    [[nodiscard]] QString path() const { return m_path; }
    // Reads the file again; a missing file is an empty list. A file that cannot be
    // read (a folder in its place, one larger than maxFileSize, one without read
    // permission) is an empty list too, and is never replaced: add() then keeps its
    // words for the session only.
    void load();

    [[nodiscard]] bool contains(const QString& word) const { return m_set.contains(word); }
    [[nodiscard]] const QStringList& words() const { return m_words; }
    [[nodiscard]] const QSet<QString>& wordSet() const { return m_set; }
    // Adds a word and writes the file. The word stays in the list for the session
    // even when writing fails; the error is returned then.
    std::optional<QString> add(const QString& word);

private:
    // Why the file may not be replaced, once load() found it unreadable.
    std::optional<QString> m_unreplaceable;
    QString m_path;
    QStringList m_words;
    QSet<QString> m_set;
    QByteArrayList m_unreadable;
};
