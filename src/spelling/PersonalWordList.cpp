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
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/personal-dictionary.txt");
}

PersonalWordList::PersonalWordList(QString path)
    : m_path(std::move(path))
{
}

void PersonalWordList::load()
{
    m_words.clear();
    m_set.clear();
    m_unreadable.clear();
    QFile file(m_path);
    if (m_path.isEmpty() || !file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSpelling, "Spelling: personal word list %s: %s", qPrintable(m_path),
            qPrintable(file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString word = QString(decoder(line)).trimmed();
        if (decoder.hasError() || word.contains(QChar(0))) {
            m_unreadable.append(line);
            continue;
        }
        if (!m_set.contains(word)) {
            m_set.insert(word);
            m_words.append(word);
        }
    }
}

std::optional<QString> PersonalWordList::add(const QString& word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'\n') || m_set.contains(trimmed))
        return std::nullopt;
    m_set.insert(trimmed);
    m_words.append(trimmed);
    if (m_path.isEmpty())
        return QCoreApplication::translate("PersonalWordList", "No data folder");
    QByteArray bytes;
    for (const QString& each : std::as_const(m_words))
        bytes += each.toUtf8() + '\n';
    for (const QByteArray& line : std::as_const(m_unreadable))
        bytes += line + '\n';
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return StoreFile::write(m_path, bytes);
}
