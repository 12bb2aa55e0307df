// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellDictionary.h"

#include "SpellWords.h"
#include "SpellingLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <nuspell/dictionary.hxx>
#include <nuspell/finder.hxx>

#include <filesystem>

namespace {

// The script most letters of a language are written in; Latin where Qt's locale
// data has nothing better.
QChar::Script scriptOf(const QString& name)
{
    // QLocale supplies the usual script for a name that states none, so "ru" gives Cyrillic. The
    // result decides which words SpellWords lets through to the dictionary.
    switch (QLocale(name).script()) {
    case QLocale::CyrillicScript:
        return QChar::Script_Cyrillic;
    case QLocale::GreekScript:
        return QChar::Script_Greek;
    case QLocale::ArabicScript:
        return QChar::Script_Arabic;
    case QLocale::HebrewScript:
        return QChar::Script_Hebrew;
    case QLocale::ArmenianScript:
        return QChar::Script_Armenian;
    case QLocale::GeorgianScript:
        return QChar::Script_Georgian;
    case QLocale::DevanagariScript:
        return QChar::Script_Devanagari;
    case QLocale::ThaiScript:
        return QChar::Script_Thai;
    default:
        return QChar::Script_Latin;
    }
}

// The .aff file of a dictionary in one of the folders, or empty.
QString findAff(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A name with a country must match exactly, and both files must be there, since Nuspell
        // needs the pair. Folders are tried in order, so the earlier one wins.
        if (name.contains(u'_')) {
            if (QFileInfo::exists(dir.filePath(name + QStringLiteral(".aff")))
                && QFileInfo::exists(dir.filePath(name + QStringLiteral(".dic"))))
                return dir.filePath(name + QStringLiteral(".aff"));
            continue;
        }
        // A bare language: the first dictionary of it, by name.
        const QStringList found = dir.entryList(
            {name + QStringLiteral(".aff"), name + QStringLiteral("_*.aff")}, QDir::Files, QDir::Name);
        // For "de" the patterns match de.aff and de_AT.aff but not den.aff. An .aff without its
        // .dic is passed over and the next one is tried; chopped(4) takes off ".aff".
        for (const QString& aff : found) {
            const QString dic = dir.filePath(aff.chopped(4) + QStringLiteral(".dic"));
            if (QFileInfo::exists(dic))
                return dir.filePath(aff);
        }
    }
    return {};
}

// Both checking and suggesting pass through here, so a word typed with a curly apostrophe is
// looked up with the straight one.
std::string utf8(QStringView text)
{
    const QByteArray bytes = SpellWords::normalized(text).toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace

// The script is worked out from m_name, not from name, which has been moved from by then. This
// relies on m_name being declared before m_script.
SpellDictionary::SpellDictionary(QString name, std::unique_ptr<nuspell::Dictionary> dictionary)
    : m_name(std::move(name))
    , m_script(scriptOf(m_name))
    , m_dictionary(std::move(dictionary))
{
}

SpellDictionary::~SpellDictionary() = default;

QStringList SpellDictionary::namesForLocale(const QString& locale)
{
    QString name = locale;
    // The encoding goes first, then the modifier: "de_DE.UTF-8" is cut at the dot and "de_DE@euro"
    // at the @, and both leave "de_DE".
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    name.truncate(name.indexOf(u'@') < 0 ? name.size() : name.indexOf(u'@'));
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return {QStringLiteral("en_US")};
    QStringList names {name};
    // Without an underscore the index is -1 and the list keeps its one name, as for "de".
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore > 0)
        names.append(name.left(underscore));
    return names;
}

QStringList SpellDictionary::defaultFolders()
{
    std::vector<std::filesystem::path> paths;
    nuspell::append_default_dir_paths(paths);
    QStringList folders;
    for (const std::filesystem::path& path : paths)
        folders.append(QString::fromStdString(path.string()));
    return folders;
}

std::unique_ptr<SpellDictionary> SpellDictionary::load(const QStringList& names, const QStringList& folders)
{
    // Each name is looked for in all folders before the next name is tried, so a "de_AT" in the
    // last folder beats a "de_DE" in the first.
    for (const QString& name : names) {
        const QString aff = findAff(name, folders);
        if (aff.isEmpty())
            continue;
        auto dictionary = std::make_unique<nuspell::Dictionary>();
        try {
            // Only the .aff path is passed; Nuspell finds the .dic beside it and reports a failure
            // by throwing.
            dictionary->load_aff_dic(std::filesystem::path(QFile::encodeName(aff).toStdString()));
        } catch (const std::exception& error) {
            // A broken dictionary is as good as none.
            qCWarning(lcSpelling, "Spelling: %s: %s; checking is off", qPrintable(aff), error.what());
            // This ends the search: names later in the list are not tried after a file that fails
            // to load.
            return nullptr;
        }
        // The constructor is private, which rules out std::make_unique. The name is taken from the
        // file found, so a request for "de" answered by de_DE.aff yields a dictionary named
        // "de_DE".
        return std::unique_ptr<SpellDictionary>(
            new SpellDictionary(QFileInfo(aff).completeBaseName(), std::move(dictionary)));
    }
    qCWarning(lcSpelling, "Spelling: no dictionary for %s in %s; checking is off",
        qPrintable(names.join(u", ")), qPrintable(folders.join(u", ")));
    return nullptr;
}

bool SpellDictionary::isCorrect(QStringView word) const
{
    return m_dictionary->spell(utf8(word));
}

QStringList SpellDictionary::suggestions(QStringView word, int limit) const
{
    std::vector<std::string> found;
    m_dictionary->suggest(utf8(word), found);
    QStringList result;
    for (const std::string& suggestion : found) {
        // Tested before adding, so a limit of 0 gives an empty list. Repeated suggestions are
        // dropped without using up the limit, and Nuspell's order is kept.
        if (result.size() >= limit)
            break;
        const QString text = QString::fromStdString(suggestion);
        if (!result.contains(text))
            result.append(text);
    }
    return result;
}
