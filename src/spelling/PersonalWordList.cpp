// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PersonalWordList.h"

#include "SpellingLogging.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString PersonalWordList::defaultPath()
{
    const QString folder = StoreFile::dataFolder();
    // An empty path means there is no file: load() then reads nothing and add() keeps the word in
    // memory and returns an error.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/personal-dictionary.txt");
}

PersonalWordList::PersonalWordList(QString path)
    : m_path(std::move(path))
{
}

void PersonalWordList::load()
{
    // Everything from an earlier load goes first, the refusal too, so a file that has become
    // readable can be written again.
    m_words.clear();
    m_set.clear();
    m_unreadable.clear();
    m_unreplaceable.reset();
    if (m_path.isEmpty())
        return;
    // The reason is kept as well as logged: add() returns it instead of replacing a file whose
    // content was never taken in.
    const auto refuse = [this](const QString& reason) {
        qCWarning(lcSpelling, "Spelling: personal word list %s not read: %s", qPrintable(m_path),
            qPrintable(reason));
        m_unreplaceable = reason;
    };
    const QFileInfo info(m_path);
    // exists() follows links, so a link to a missing target counts as absent. The second test
    // sends it on to be refused below rather than taken for an empty list.
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir())
        return refuse(QCoreApplication::translate("PersonalWordList", "it is a folder"));
    if (!info.isFile())
        return refuse(QCoreApplication::translate("PersonalWordList", "it is not a file"));
    if (info.size() > maxFileSize)
        return refuse(QCoreApplication::translate(
            "PersonalWordList", "it is %1 MB, more than a list of words can be (%2 MB)")
                          .arg(info.size() >> 20)
                          .arg(maxFileSize >> 20));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // It may have grown since it was measured.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize)
        return refuse(
            QCoreApplication::translate("PersonalWordList", "it is more than a list of words can be (%1 MB)")
                .arg(maxFileSize >> 20));
    // The newline at the end of the file yields one last empty piece, which the blank-line test
    // drops.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // A new decoder for each line keeps an error in one from marking the next as damaged.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString word = QString(decoder(line)).trimmed();
        // A line with a NUL character is valid UTF-8 but is set aside as well.
        if (decoder.hasError() || word.contains(QChar(0))) {
            m_unreadable.append(line);
            continue;
        }
        // The set answers lookups and the list keeps the file's order; a repeated word stays at
        // its first place.
        if (!m_set.contains(word)) {
            m_set.insert(word);
            m_words.append(word);
        }
    }
}

std::optional<QString> PersonalWordList::add(const QString& word)
{
    const QString trimmed = word.trimmed();
    // Nothing to add is not an error. A word with a line break inside would come back as two words
    // at the next load.
    if (trimmed.isEmpty() || trimmed.contains(u'\n') || m_set.contains(trimmed))
        return std::nullopt;
    // Done before anything can fail, so the word counts for this session whatever is returned
    // below.
    m_set.insert(trimmed);
    m_words.append(trimmed);
    if (m_path.isEmpty())
        return QCoreApplication::translate("PersonalWordList", "No data folder");
    if (m_unreplaceable)
        return m_unreplaceable;
    // The whole file is rebuilt: words first, then the unreadable lines, which therefore move to
    // the end.
    QByteArray bytes;
    for (const QString& each : std::as_const(m_words))
        bytes += each.toUtf8() + '\n';
    for (const QByteArray& line : std::as_const(m_unreadable))
        bytes += line + '\n';
    // The folder may not exist yet when the first word is saved.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return StoreFile::write(m_path, bytes);
}
