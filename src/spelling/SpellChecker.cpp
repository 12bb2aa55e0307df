// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellChecker.h"

#include "SpellingLogging.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QThreadPool>

#include <utility>

namespace {

// Decides which words of a text are misspelled, from a dictionary, a personal word list and the
// words ignored in this run. SpellWords cuts the text into words; a word passes if the accepted
// set holds it, and otherwise the dictionary's answer counts. By default the dictionary and the
// list are read on the thread pool and handed back through the application's event loop, and until
// a dictionary arrives no word counts as misspelled. One shared instance serves the app, and its
// reading can be held back and released later.
bool isAccepted(const QSet<QString>& words, const QString& word)
{
    if (words.contains(word))
        return true;
    // A personal word written in lower case also counts at the start of a sentence.
    if (!word.isEmpty() && word[0].isUpper()) {
        // Only the first letter is lowered: a listed "foobar" accepts "Foobar" but not "FOOBAR",
        // which turns into "fOOBAR". A listed "Foobar" does not accept "foobar".
        QString lowered = word;
        lowered[0] = lowered[0].toLower();
        return words.contains(lowered);
    }
    return false;
}

// Settings are opened for one read or write at a time; destroying the returned object also writes
// out a pending change.
std::unique_ptr<QSettings> openSettings(const QString& path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SpellChecker* s_shared = nullptr;
// True only while shared() runs the constructor, so that a hold delays the shared checker and not
// one made directly.
bool s_makingShared = false;
bool s_sharedDictionaryHeld = false;

} // namespace

QList<SpellWords::Range> SpellSnapshot::misspelled(QStringView text) const
{
    QList<SpellWords::Range> result;
    if (!dictionary)
        return result;
    // Answers are not cached here as in SpellChecker::isMisspelled(): that cache is changed
    // without a lock, and this runs on worker threads.
    for (const SpellWords::Range& range : SpellWords::checkable(text, dictionary->script())) {
        const QString word = text.mid(range.start, range.length).toString();
        if (!isAccepted(accepted, word) && !dictionary->isCorrect(word))
            result.append(range);
    }
    return result;
}

SpellChecker::Options SpellChecker::defaultOptions()
{
    Options options;
    options.dictionaryNames = SpellDictionary::namesForLocale(QString::fromLocal8Bit(qgetenv("LANG")));
    options.dictionaryFolders = SpellDictionary::defaultFolders();
    options.personalListPath = PersonalWordList::defaultPath();
    return options;
}

SpellChecker::SpellChecker(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_personal(m_options.personalListPath)
{
    m_enabled = openSettings(m_options.settingsPath)->value(QLatin1String(enabledKey), true).toBool();
    // Without background loading both files are read before the constructor returns, so the
    // checker is complete at once.
    if (!m_options.loadInBackground) {
        PersonalWordList personal(m_options.personalListPath);
        personal.load();
        setPersonalList(std::move(personal));
        setDictionary(SpellDictionary::load(m_options.dictionaryNames, m_options.dictionaryFolders));
        return;
    }
    if (s_makingShared && s_sharedDictionaryHeld)
        return; // read when the app releases it
    loadDictionary();
}

void SpellChecker::loadDictionary()
{
    // Reading a dictionary takes tens of milliseconds: not on the way to the first window.
    QPointer<SpellChecker> self(this);
    const QStringList names = m_options.dictionaryNames;
    const QStringList folders = m_options.dictionaryFolders;
    const QString personalPath = m_options.personalListPath;
    // Read before the job starts, so the worker touches no member of the checker. A later load
    // leaves a list that is already in place alone.
    const bool readPersonal = !m_personalLoaded;
    QThreadPool::globalInstance()->start([self, names, folders, personalPath, readPersonal] {
        // The personal list too: any file can stand in its place, however large.
        if (readPersonal) {
            PersonalWordList personal(personalPath);
            personal.load();
            // The application object receives the call because the checker may be gone by then;
            // self is tested only inside the call, on the application's thread. m_personalLoaded
            // is tested again because two loads may have started before either list arrived.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, personal = std::move(personal)]() mutable {
                    if (self && !self->m_personalLoaded)
                        self->setPersonalList(std::move(personal));
                },
                Qt::QueuedConnection);
        }
        // The personal list is posted before this begins, so it comes into use even when no
        // dictionary is found.
        std::shared_ptr<const SpellDictionary> dictionary = SpellDictionary::load(names, folders);
        if (!dictionary)
            return; // no dictionary for this language: checking stays off, quietly
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, dictionary] {
                if (self)
                    self->setDictionary(dictionary);
            },
            Qt::QueuedConnection);
    });
}

SpellChecker::~SpellChecker() = default;

SpellChecker* SpellChecker::shared()
{
    // Made once, on first use, and kept for the life of the process.
    if (!s_shared) {
        s_makingShared = true;
        s_shared = new SpellChecker(defaultOptions(), QCoreApplication::instance());
        s_makingShared = false;
    }
    return s_shared;
}

void SpellChecker::holdSharedDictionary()
{
    s_sharedDictionaryHeld = true;
}

void SpellChecker::releaseSharedDictionary()
{
    // A release without a hold does nothing. The flag is cleared first, so a shared checker made
    // after this starts reading in its constructor.
    if (!s_sharedDictionaryHeld)
        return;
    s_sharedDictionaryHeld = false;
    if (s_shared)
        s_shared->loadDictionary();
}

void SpellChecker::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    openSettings(m_options.settingsPath)->setValue(QLatin1String(enabledKey), enabled);
    Q_EMIT enabledChanged();
    Q_EMIT marksChanged();
}

QChar::Script SpellChecker::script() const
{
    return m_dictionary ? m_dictionary->script() : QChar::Script_Latin;
}

QString SpellChecker::dictionaryName() const
{
    return m_dictionary ? m_dictionary->name() : QString();
}

bool SpellChecker::isMisspelled(const QString& word) const
{
    if (!m_dictionary || isAccepted(m_accepted, word))
        return false;
    // The key is the exact word, so "Word" and "word" have separate entries. Accepted words are
    // tested before the cache, so accepting a word needs no change here; only a new dictionary
    // empties it.
    const auto known = m_known.constFind(word);
    if (known != m_known.cend())
        return !known.value();
    const bool correct = m_dictionary->isCorrect(word);
    m_known.insert(word, correct);
    return !correct;
}

QList<SpellWords::Range> SpellChecker::misspelled(QStringView text, int exempt) const
{
    QList<SpellWords::Range> result;
    if (!isActive())
        return result;
    for (const SpellWords::Range& range : SpellWords::checkable(text, m_dictionary->script())) {
        // Both ends count: for a word at 4 of length 3, an exempt position from 4 to 7 skips it,
        // so a caret right after the last letter still covers the word.
        if (exempt >= range.start && exempt <= range.end())
            continue;
        if (isMisspelled(text.mid(range.start, range.length).toString()))
            result.append(range);
    }
    return result;
}

SpellSnapshot SpellChecker::snapshot() const
{
    // A null dictionary makes the snapshot's misspelled() return an empty list, which is how "off"
    // reaches a worker.
    return SpellSnapshot {isActive() ? m_dictionary : nullptr, m_accepted};
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    if (!m_dictionary || word.isEmpty())
        return {};
    return m_dictionary->suggestions(word, maxSuggestions);
}

void SpellChecker::addToDictionary(const QString& word)
{
    if (word.trimmed().isEmpty())
        return;
    // Until the list has been read, m_personal is only a placeholder that setPersonalList()
    // replaces, so the word waits in m_addedBeforeLoad. Either way forget() accepts it at once.
    if (m_personalLoaded)
        save(word.trimmed());
    else
        m_addedBeforeLoad.append(word.trimmed());
    forget(word.trimmed());
}

void SpellChecker::save(const QString& word)
{
    // Kept for the session even when the file cannot be written.
    const std::optional<QString> error = m_personal.add(word);
    if (!error)
        return;
    qCWarning(lcSpelling, "Spelling: a word added to the personal word list is kept for this run only: %s",
        qPrintable(*error));
    if (m_toldNotSaved)
        return;
    m_toldNotSaved = true;
    Q_EMIT wordNotSaved(word, m_personal.path(), *error);
}

void SpellChecker::setPersonalList(PersonalWordList list)
{
    m_personal = std::move(list);
    m_personalLoaded = true;
    // Uniting keeps the words accepted while the file was being read. The waiting words can be
    // saved only now, with the real list in place, and the exchange empties the queue so that each
    // is saved once.
    m_accepted.unite(m_personal.wordSet());
    for (const QString& word : std::exchange(m_addedBeforeLoad, {}))
        save(word);
    if (!m_personal.words().isEmpty())
        Q_EMIT marksChanged();
}

void SpellChecker::ignore(const QString& word)
{
    if (word.trimmed().isEmpty())
        return;
    m_ignored.insert(word.trimmed());
    forget(word.trimmed());
}

void SpellChecker::forget(const QString& word)
{
    m_accepted.insert(word);
    Q_EMIT marksChanged();
}

void SpellChecker::setDictionary(std::shared_ptr<const SpellDictionary> dictionary)
{
    // A failed load passes null and leaves the dictionary in use as it is.
    if (!dictionary)
        return;
    m_dictionary = std::move(dictionary);
    m_known.clear();
    Q_EMIT availableChanged();
    Q_EMIT marksChanged();
}
