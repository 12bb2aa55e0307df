#include "StoreFile.h"

#include "StoreCodec.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFile {

namespace {

// simdjson reads this far past the end of the text; see decodeDocuments.
constexpr qsizetype readPadding = 64;

QString errorText(int error) { return qt_error_string(error); }

// An open file descriptor that is closed when it goes out of scope, unless taken.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] int take() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Reads the whole file with room for the parser's padding behind it.
// Nullopt on any read error.
std::optional<QByteArray> readWhole(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const auto size = qsizetype(info.st_size);

    QByteArray buffer(size + readPadding, Qt::Uninitialized);
    std::memset(buffer.data() + size, 0, readPadding);
    char* data = buffer.data();
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size_t(std::min<qsizetype>(size - done, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break; // the file shrank since fstat; what was read is all there is
        done += n;
    }
    // Shrinking keeps the allocation, so the padding stays behind the text.
    buffer.resize(done);
    return buffer;
}

} // namespace

std::optional<QString> dataPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::nullopt;
    const QString folder = base + QStringLiteral("/Tovra");
    QDir().mkpath(folder); // a failure shows in the read or write that follows
    return folder + QStringLiteral("/data.json");
}

LoadResult load(const QString& path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    FileDescriptor fd(::open(nativePath.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return { LoadResult::Status::missing, {} };
        return { LoadResult::Status::unreadable, {} };
    }
    try {
        const std::optional<QByteArray> bytes = readWhole(fd.get());
        if (!bytes)
            return { LoadResult::Status::unreadable, {} };
        std::optional<QList<TovraDocument>> documents = decodeDocuments(*bytes);
        if (!documents)
            return { LoadResult::Status::unreadable, {} };
        return { LoadResult::Status::loaded, std::move(*documents) };
    } catch (const std::bad_alloc&) {
        // A file too large for memory is as unreadable as a broken one.
        return { LoadResult::Status::unreadable, {} };
    }
}

std::optional<QString> write(const QString& path, const QByteArray& bytes) { return write(path, bytes, nullptr); }

std::optional<QString> write(const QString& path, const QByteArray& bytes, WriteTimes* times)
{
    QElapsedTimer timer;
    timer.start();

    // A store that is a symbolic link keeps being one: its target is replaced.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        target = info.canonicalFilePath();
    const QFileInfo targetInfo(target);
    const QByteArray nativeTarget = QFile::encodeName(target);
    const QByteArray nativeFolder = QFile::encodeName(targetInfo.absolutePath());

    // The temporary file lies beside the store, so the rename stays on one file system.
    QByteArray temporary = nativeFolder + "/." + QFile::encodeName(targetInfo.fileName()) + ".tmp-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return errorText(errno);

    // From here on every failure removes the temporary file and leaves the store alone.
    const auto fail = [&](int error) -> std::optional<QString> {
        ::unlink(temporary.constData());
        return errorText(error);
    };

    // mkostemp makes the file private (0600); an existing store keeps its own mode.
    struct stat old {};
    if (::stat(nativeTarget.constData(), &old) == 0)
        ::fchmod(fd.get(), old.st_mode & 07777);

    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), data, std::min(left, size_t(1) << 30));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(ENOSPC);
        data += n;
        left -= size_t(n);
    }
    const qint64 written = timer.nsecsElapsed();

    while (::fdatasync(fd.get()) != 0) {
        if (errno != EINTR)
            return fail(errno);
    }
    const qint64 synced = timer.nsecsElapsed();

    // A failed close can be the first report of a failed write (on network file
    // systems, say). On Linux the descriptor is gone even after EINTR.
    if (::close(fd.take()) != 0 && errno != EINTR)
        return fail(errno);
    if (::rename(temporary.constData(), nativeTarget.constData()) != 0)
        return fail(errno);
    const qint64 replaced = timer.nsecsElapsed();

    // Make the rename itself durable. The new content is in place whatever happens
    // here, so a folder that cannot be synced is not reported as a failed save.
    FileDescriptor folder(::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());

    if (times) {
        times->writeNs = written;
        times->syncNs = (synced - written) + (timer.nsecsElapsed() - replaced);
        times->replaceNs = replaced - synced;
    }
    return std::nullopt;
}

std::optional<QString> setAsideUnreadable(const QString& path)
{
    const QByteArray source = QFile::encodeName(path);
    const QString base
        = path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        const QByteArray destination = QFile::encodeName(candidate);
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return std::nullopt;
        // A file system without no-replace renames: look first, then rename.
        struct stat existing {};
        if (::lstat(destination.constData(), &existing) == 0)
            continue;
        if (::rename(source.constData(), destination.constData()) == 0)
            return candidate;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace StoreFile
