#include "InstanceFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

Found locate(const QString& runtimeFolder, const QString& tempFolder)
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
    const QString own
        = QDir::cleanPath(tempFolder) + QStringLiteral("/tovra-") + QString::number(::geteuid());
    // An existing folder is checked like a new one: mkdir does not say who made it.
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (const std::optional<QString> problem = problemWith(own))
        found.passedOver.append(*problem);
    else
        found.folder = own;
    return found;
}

Found locate()
{
    return locate(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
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
