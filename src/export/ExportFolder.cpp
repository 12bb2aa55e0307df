// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFolder.h"

#include "ExportLogging.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes files into a folder held open as a descriptor. Names are resolved against m_fd, so the
// work stays in the same folder even if its path is renamed meanwhile; m_path only serves
// messages. A folder that could not be opened has m_fd at -1 and the reason in m_error.
// writeFile() builds each file under a temporary name and renames it into place, and sync()
// afterwards makes the new names last.
const QString linkRefusalSuffix = QStringLiteral(" is a link; not replaced");

QString described(const QString& shownPath, int error)
{
    return QStringLiteral("%1: %2").arg(shownPath, qt_error_string(error));
}

// Returns 0 or the errno value. write() may take fewer bytes than offered: if it takes 4 of 10,
// the loop goes on with the other 6. An interrupted call is simply repeated.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

ExportFolder::ExportFolder(const QString& path)
    : m_path(QDir::toNativeSeparators(path))
{
    // O_DIRECTORY makes opening anything but a folder fail. A link to a folder is followed here,
    // unlike in subfolder().
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        m_error = described(m_path, errno);
}

// The source is left with -1; otherwise both objects would close the same number, which by then
// may belong to another file.
ExportFolder::ExportFolder(ExportFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
    , m_error(std::move(other.m_error))
{
}

ExportFolder& ExportFolder::operator=(ExportFolder&& other) noexcept
{
    // Without this test, moving an object onto itself would close the descriptor it goes on using.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

ExportFolder::~ExportFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString ExportFolder::pathOf(const QString& name) const
{
    return m_path.endsWith(u'/') ? m_path + name : m_path + u'/' + name;
}

QString ExportFolder::linkRefusal(const QString& shownPath)
{
    return shownPath + linkRefusalSuffix;
}

bool ExportFolder::isLinkRefusal(const QString& error)
{
    // Refusals are known by their ending alone, so linkRefusal() has to keep the shared suffix
    // last.
    return error.endsWith(linkRefusalSuffix);
}

std::optional<QString> ExportFolder::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString shown = pathOf(name);
    const QByteArray nativeName = QFile::encodeName(name);
    // A link in the way is refused here; one planted after this check is replaced by
    // the rename below, which never follows it.
    struct stat existing { };
    const bool exists = ::fstatat(m_fd, nativeName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(existing.st_mode))
        return linkRefusal(shown);

    // O_EXCL makes a new file, never one that is there already, nor a link's target.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary file sits in the target folder because a rename works only within one file
        // system. Only a name already taken is worth another try; other errors end the write at
        // once.
        temporary = '.' + nativeName + ".tmp-"
            + QByteArray::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFF, 36);
        fd = ::openat(
            m_fd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return described(shown, errno);
    }
    if (fd < 0)
        return described(shown, EEXIST);

    // The error comes by value, since close() and unlinkat() may overwrite errno. Once fd is -1 it
    // is not closed again.
    const auto fail = [&](int error) -> std::optional<QString> {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(m_fd, temporary.constData(), 0);
        return described(shown, error);
    };
    // A replaced file hands on its permission bits, so one at 0600 is not widened to the default.
    // This comes before the first byte is written.
    if (exists && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
    if (const int error = writeAll(fd, bytes))
        return fail(error);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // empty or partial file.
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            return fail(errno);
    }
    // A failed close can be the first report of a failed write; the descriptor is
    // gone even then.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    // The rename swaps the file in one step, so a reader finds either the old content or the new.
    // It fails if a folder has that name, and the temporary file is then removed.
    if (::renameat(m_fd, temporary.constData(), m_fd, nativeName.constData()) != 0)
        return fail(errno);
    return std::nullopt;
}

ExportFolder ExportFolder::subfolder(const QString& name, bool* created) const
{
    ExportFolder folder;
    folder.m_path = pathOf(name);
    const QByteArray nativeName = QFile::encodeName(name);
    // A name already there is no error yet; the open below finds out whether it is a folder.
    const bool made = ::mkdirat(m_fd, nativeName.constData(), 0777) == 0;
    if (!made && errno != EEXIST) {
        folder.m_error = described(folder.m_path, errno);
        return folder;
    }
    // Tells whether this call made the folder, even if opening it then fails. After a failed
    // mkdirat() it is left untouched.
    if (created)
        *created = made;
    folder.m_fd = ::openat(m_fd, nativeName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder.m_fd < 0) {
        // Saved because fstatat() may change errno. The open's error alone does not tell a link
        // from a plain file, so the entry itself is looked at.
        const int error = errno;
        struct stat existing { };
        if (::fstatat(m_fd, nativeName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISLNK(existing.st_mode))
            folder.m_error = linkRefusal(folder.m_path);
        else
            folder.m_error = described(folder.m_path, error);
    }
    return folder;
}

bool ExportFolder::remove(const QString& name) const
{
    // Removes a link itself, not its target, and fails on a folder.
    return ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0) == 0;
}

bool ExportFolder::removeFolder(const QString& name) const
{
    // AT_REMOVEDIR removes only an empty folder, so one with files in it stays and the result is
    // false.
    return ::unlinkat(m_fd, QFile::encodeName(name).constData(), AT_REMOVEDIR) == 0;
}

void ExportFolder::sync() const
{
    // Syncing the folder saves its entries, which the fdatasync() of each file does not cover. The
    // files are already in place, so a failure is only logged.
    if (::fsync(m_fd) != 0)
        qCWarning(lcExport, "Export: the files written into %s may not survive a crash: %s",
            qPrintable(m_path), qPrintable(qt_error_string(errno)));
}
