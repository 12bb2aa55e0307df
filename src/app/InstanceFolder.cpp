// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InstanceFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InstanceFolder {

std::optional<QString> problemWith(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        return QStringLiteral("%1 is not an absolute path").arg(folder);
    // Opened without following a link: one planted in a shared folder could lead
    // to a folder its owner controls.
    const int fd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            return QStringLiteral("%1 is not a folder").arg(folder);
        return QStringLiteral("%1: %2").arg(folder, qt_error_string(errno));
    }
    struct stat info { };
    const bool known = ::fstat(fd, &info) == 0;
    const int error = errno;
    ::close(fd);
    if (!known)
        return QStringLiteral("%1: %2").arg(folder, qt_error_string(error));
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user %2").arg(folder).arg(info.st_uid);
    if ((info.st_mode & 077) != 0)
        return QStringLiteral("%1 is open to others (mode %2)")
            .arg(folder)
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return std::nullopt;
}

namespace {

// Makes `folder` (and its parents, for the one in the cache folder) private to this
// user when missing; nullopt when it is a private folder of this user afterwards.
std::optional<QString> makePrivate(const QString& folder, bool withParents)
{
    if (withParents)
        QDir().mkpath(QFileInfo(folder).absolutePath());
    // An existing folder is checked like a new one: mkdir does not say who made it.
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return problemWith(folder);
}

} // namespace

Found locate(const QString& runtimeFolder, const QString& tempFolder, const QString& ownFolder)
{
    Found found;
    if (!runtimeFolder.isEmpty()) {
        const std::optional<QString> problem = problemWith(runtimeFolder);
        if (!problem) {
            found.folder = QDir::cleanPath(runtimeFolder);
            return found;
        }
        found.passedOver.append(*problem);
    }
    const QString temp
        = QDir::cleanPath(tempFolder) + QStringLiteral("/tovra-") + QString::number(::geteuid());
    if (const std::optional<QString> problem = makePrivate(temp, false)) {
        found.passedOver.append(*problem);
    } else {
        found.folder = temp;
        return found;
    }
    // Anyone can make that name in a shared folder before this user does; the user's
    // own files are out of their reach.
    if (ownFolder.isEmpty() || !QDir::isAbsolutePath(ownFolder))
        return found;
    if (const std::optional<QString> problem = makePrivate(QDir::cleanPath(ownFolder), true))
        found.passedOver.append(*problem);
    else
        found.folder = QDir::cleanPath(ownFolder);
    return found;
}

Found locate()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        // Unset in a shell reached through su or a plain ssh, though the session's
        // folder is there.
        const QString usual = QStringLiteral("/run/user/") + QString::number(::geteuid());
        if (QFileInfo::exists(usual))
            runtime = usual;
    }
    // Of this machine: a home folder may be shared with others, which have their own
    // processes and their own copy of the app. Short, as a socket's path has a small
    // limit.
    QString own;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    if (!cache.isEmpty())
        own = cache + QStringLiteral("/Tovra/instance-")
            + QString::fromLatin1(
                QCryptographicHash::hash(machine, QCryptographicHash::Sha256).toHex().left(8));
    return locate(runtime, QDir::tempPath(), own);
}

QString baseName(const QString& storePath)
{
    const QFileInfo store(storePath);
    QString canonical = store.canonicalFilePath();
    if (canonical.isEmpty()) {
        // No file yet (a first launch): its folder exists, as the store made it.
        const QString folder = QFileInfo(store.absolutePath()).canonicalFilePath();
        canonical
            = folder.isEmpty() ? store.absoluteFilePath() : folder + QLatin1Char('/') + store.fileName();
    }
    // Short whatever the length of the path: a socket's path has a small limit.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tovra-") + QString::fromLatin1(hash.toHex().left(16));
}

} // namespace InstanceFolder
