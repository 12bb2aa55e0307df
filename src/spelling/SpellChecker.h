// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PersonalWordList.h"
#include "SpellDictionary.h"
#include "SpellWords.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

// What a check needs, copied so that a worker thread can check a long paragraph
// while the user goes on typing: the dictionary is shared, the word sets are
// implicitly shared copies.
struct SpellSnapshot {
    std::shared_ptr<const SpellDictionary> dictionary;
    QSet<QString> accepted; // the personal list and the words ignored this session

    // The words of text the dictionary does not know, in text order.
    [[nodiscard]] QList<SpellWords::Range> misspelled(QStringView text) const;
};

// The spelling checker the text views share: the dictionary of the user's locale
// (read off the GUI thread), the personal word list, the words ignored for this
// session, and the switch, kept in the app's settings. Every change that can
// change a mark is announced by marksChanged().
class SpellChecker : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    struct Options {
        QStringList dictionaryNames; // tried in order
        QStringList dictionaryFolders;
        QString personalListPath;
        QString settingsPath; // empty: the app's own settings
        bool loadInBackground = true;
    };
    // Options from the environment: LANG, the system's dictionary folders, the
    // personal list in the data folder, the app's settings.
    [[nodiscard]] static Options defaultOptions();
    static constexpr int maxSuggestions = 5;
    static constexpr const char* enabledKey = "tovra.checkSpelling";

    explicit SpellChecker(Options options = defaultOptions(), QObject* parent = nullptr);
    ~SpellChecker() override;
    // The checker of the running app, made on first use.
    [[nodiscard]] static SpellChecker* shared();
    // The app holds the shared checker's dictionary back while it starts: reading it
    // takes tens of milliseconds of processor time that the first frame and the
    // first key need more. Released, the dictionary is read (in the background) at
    // once; without a hold it is read as soon as the checker is made.
    static void holdSharedDictionary();
    static void releaseSharedDictionary();

    // Checking happens only while both hold.
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isAvailable() const { return m_dictionary != nullptr; }
    [[nodiscard]] bool isActive() const { return m_enabled && m_dictionary; }
    [[nodiscard]] QChar::Script script() const;
    [[nodiscard]] QString dictionaryName() const;

    [[nodiscard]] bool isMisspelled(const QString& word) const;
    // Misspelled words of a paragraph, leaving out the word that covers `exempt`
    // (-1: none). Empty while checking is off.
    [[nodiscard]] QList<SpellWords::Range> misspelled(QStringView text, int exempt = -1) const;
    [[nodiscard]] SpellSnapshot snapshot() const;

    Q_INVOKABLE [[nodiscard]] QStringList suggestions(const QString& word) const;
    // "Add to Dictionary": into the personal list, at once written to its file (once
    // the list is read: a word added before is written then).
    Q_INVOKABLE void addToDictionary(const QString& word);
    // "Ignore": accepted until the app quits.
    Q_INVOKABLE void ignore(const QString& word);
    [[nodiscard]] const PersonalWordList& personalList() const { return m_personal; }
    // Whether the personal list has been read (on a worker thread, with the dictionary).
    [[nodiscard]] bool isPersonalListLoaded() const { return m_personalLoaded; }

Q_SIGNALS:
    void enabledChanged();
    void availableChanged();
    void marksChanged();
    // A word added to the personal list could not be written to its file (it counts
    // as spelled right until the app quits). Emitted for the first such word of a run
    // only: the user is told once.
    void wordNotSaved(const QString& word, const QString& path, const QString& reason);

private:
    void loadDictionary();
    void setDictionary(std::shared_ptr<const SpellDictionary> dictionary);
    void forget(const QString& word);
    void setPersonalList(PersonalWordList list);
    void save(const QString& word);

    Options m_options;
    bool m_enabled = true;
    std::shared_ptr<const SpellDictionary> m_dictionary;
    PersonalWordList m_personal;
    bool m_personalLoaded = false;
    QStringList m_addedBeforeLoad;
    bool m_toldNotSaved = false;
    QSet<QString> m_ignored;
    QSet<QString> m_accepted;
    // Dictionary answers by word: typing checks the same words again and again.
    mutable QHash<QString, bool> m_known;
};
