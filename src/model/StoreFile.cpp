#include "StoreFile.h"

#include "StoreCodec.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace StoreFile {

namespace {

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
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Reads a small file into memory with room for the reader's padding behind the text.
std::optional<QList<TovraDocument>> readAndDecode(int fd, qsizetype size)
{
    QByteArray buffer(size + storeReadPadding, Qt::Uninitialized);
    std::memset(buffer.data() + size, 0, size_t(storeReadPadding));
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
            break; // the file shrank since it was measured; what was read is all there is
        done += n;
    }
    return decodePaddedDocuments(buffer.constData(), done);
}

// A large file is mapped instead of read: its pages come straight from the page
// cache, while reading would first copy them into as many fresh pages. The text is
// followed by zero-filled pages for the reader's padding. (A file truncated by another
// program while it is being parsed would stop the program; the app's own saves replace
// the file and never truncate it.)
// Returns false, leaving `documents` alone, when the file cannot be mapped.
bool mapAndDecode(int fd, qsizetype size, std::optional<QList<TovraDocument>>& documents)
{
    const auto pageSize = qsizetype(::sysconf(_SC_PAGESIZE));
    const qsizetype length = (size + storeReadPadding + pageSize - 1) / pageSize * pageSize;
    void* region = ::mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return false;
    const auto unmap = qScopeGuard([&] { ::munmap(region, size_t(length)); });
    if (::mmap(region, size_t(size), PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) == MAP_FAILED)
        return false;
    documents = decodePaddedDocuments(static_cast<const char*>(region), size);
    return true;
}

constexpr qsizetype mapThreshold = qsizetype(1) << 20;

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
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return { LoadResult::Status::unreadable, {} };
    const auto size = qsizetype(info.st_size);
    try {
        // Small files, and large ones that cannot be mapped, are read.
        std::optional<QList<TovraDocument>> documents;
        if (size < mapThreshold || !mapAndDecode(fd.get(), size, documents))
            documents = readAndDecode(fd.get(), size);
        if (!documents)
            return { LoadResult::Status::unreadable, {} };
        return { LoadResult::Status::loaded, std::move(*documents) };
    } catch (const std::bad_alloc&) {
        // A file too large for memory is as unreadable as a broken one.
        return { LoadResult::Status::unreadable, {} };
    }
}

namespace {

// Writes every byte of the pieces, in order, retrying after signals and partial writes.
// Returns 0, or the errno of the failure (a short write that cannot go on shows as
// the error of the next attempt: ENOSPC, EFBIG, EDQUOT...).
int writeAll(int fd, const QList<QByteArrayView>& pieces)
{
    std::vector<iovec> chunks;
    chunks.reserve(size_t(pieces.size()));
    for (QByteArrayView piece : pieces) {
        if (!piece.isEmpty())
            chunks.push_back({ const_cast<char*>(piece.data()), size_t(piece.size()) });
    }
    const int maxChunks = int(::sysconf(_SC_IOV_MAX) > 0 ? ::sysconf(_SC_IOV_MAX) : 16);
    size_t next = 0;
    while (next < chunks.size()) {
        const int count = int(std::min(chunks.size() - next, size_t(maxChunks)));
        ssize_t n = ::writev(fd, chunks.data() + next, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        while (n > 0 && size_t(n) >= chunks[next].iov_len) {
            n -= ssize_t(chunks[next].iov_len);
            ++next;
        }
        if (n > 0) {
            chunks[next].iov_base = static_cast<char*>(chunks[next].iov_base) + n;
            chunks[next].iov_len -= size_t(n);
        }
    }
    return 0;
}

// Replacing a file of tens of megabytes makes the rename free its blocks and cached
// pages, which takes as long as writing it. Holding the old file open keeps it alive
// past the rename; closing it on a short-lived thread then frees it off the caller's
// thread.
constexpr off_t releaseOffThreadSize = off_t(8) << 20;

void releaseLater(FileDescriptor& previous)
{
    if (previous.get() < 0)
        return;
    try {
        std::thread([fd = previous.get()] { ::close(fd); }).detach();
        (void)previous.take();
    } catch (const std::system_error&) {
        // No thread to spare: the descriptor closes here.
    }
}

std::optional<QString> writePieces(const QString& path, const QList<QByteArrayView>& pieces, WriteTimes* times,
    const QElapsedTimer& timer, qint64 encoded)
{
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
    FileDescriptor previous(-1);
    struct stat old {};
    if (::stat(nativeTarget.constData(), &old) == 0) {
        ::fchmod(fd.get(), old.st_mode & 07777);
        if (S_ISREG(old.st_mode) && old.st_size >= releaseOffThreadSize)
            previous.reset(::open(nativeTarget.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    }

    if (const int error = writeAll(fd.get(), pieces))
        return fail(error);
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
    releaseLater(previous);
    const qint64 replaced = timer.nsecsElapsed();

    // Make the rename itself durable. The new content is in place whatever happens
    // here, so a folder that cannot be synced is not reported as a failed save.
    FileDescriptor folder(::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());

    if (times) {
        times->encodeNs = encoded;
        times->writeNs = written - encoded;
        times->syncNs = (synced - written) + (timer.nsecsElapsed() - replaced);
        times->replaceNs = replaced - synced;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> write(const QString& path, const QByteArray& bytes) { return write(path, bytes, nullptr); }

std::optional<QString> write(const QString& path, const QByteArray& bytes, WriteTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    return writePieces(path, { QByteArrayView(bytes) }, times, timer, 0);
}

std::optional<QString> writeDocuments(const QString& path, const QList<TovraDocument>& documents, WriteTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    const EncodedDocuments encoded = encodeDocumentsInPieces(documents);
    return writePieces(path, encoded.pieces, times, timer, timer.nsecsElapsed());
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
