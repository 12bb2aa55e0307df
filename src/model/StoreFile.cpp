// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreFile.h"

#include "ModelLogging.h"
#include "PictureSpill.h"
#include "StoreCodec.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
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

QString errorText(int error)
{
    return qt_error_string(error);
}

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

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The content hash only tells one version of the store from another; it guards
// against no one, so a fast digest is enough.
constexpr auto contentHashAlgorithm = QCryptographicHash::Md5;

// True when a later write could leave the file with the same modification time as
// now: the file system's clock has not moved on since the file was last written.
// Timestamps without a fraction come from a file system that keeps whole seconds
// (or two, like FAT).
bool modificationTimeCanHideAChange(qint64 modifiedNs)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    const qint64 tick = modifiedNs % 1000000000 == 0 ? qint64(2000000000) : 0;
    return nanoseconds(now) <= modifiedNs + tick;
}

bool modificationTimeCanHideAChange(const struct stat& info)
{
    return modificationTimeCanHideAChange(nanoseconds(info.st_mtim));
}

FileIdentity identityOf(const struct stat& info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim), {}};
}

} // namespace

QByteArray contentHash(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, contentHashAlgorithm);
}

namespace {

// The hash of what the open file holds now, read from its start; nullopt when it
// cannot be read.
std::optional<QByteArray> hashOfFile(int fd)
{
    QCryptographicHash hash(contentHashAlgorithm);
    std::vector<char> buffer(size_t(1) << 20);
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            return hash.result();
        hash.addData(QByteArrayView(buffer.data(), n));
        offset += n;
    }
}

// Reads a small file into memory with room for the reader's padding behind the text.
std::optional<QList<TovraDocument>> readAndDecode(int fd, qsizetype size, QByteArray& text, bool* unknownKeys)
{
    QByteArray buffer(size + storeReadPadding, Qt::Uninitialized);
    std::memset(buffer.data() + size, 0, size_t(storeReadPadding));
    char* data = buffer.data();
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n
            = ::read(fd, data + done, size_t(std::min<qsizetype>(size - done, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break; // the file shrank since it was measured; what was read is all there is
        done += n;
    }
    std::optional<QList<TovraDocument>> documents
        = decodePaddedDocuments(buffer.constData(), done, unknownKeys);
    buffer.truncate(done);
    text = std::move(buffer);
    return documents;
}

// A large file is mapped instead of read: its pages come straight from the page
// cache, while reading would first copy them into as many fresh pages. The text is
// followed by zero-filled pages for the reader's padding. (A file truncated by another
// program while it is being parsed would stop the program; the app's own saves replace
// the file and never truncate it.)
// Returns false, leaving `documents` alone, when the file cannot be mapped.
bool mapAndDecode(int fd, qsizetype size, std::optional<QList<TovraDocument>>& documents, bool* unknownKeys)
{
    const auto pageSize = qsizetype(::sysconf(_SC_PAGESIZE));
    const qsizetype length = (size + storeReadPadding + pageSize - 1) / pageSize * pageSize;
    void* region = ::mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return false;
    const auto unmap = qScopeGuard([&] { ::munmap(region, size_t(length)); });
    if (::mmap(region, size_t(size), PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) == MAP_FAILED)
        return false;
    documents = decodePaddedDocuments(static_cast<const char*>(region), size, unknownKeys);
    return true;
}

constexpr qsizetype mapThreshold = qsizetype(1) << 20;

} // namespace

QString dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Tovra");
}

QString storePath()
{
    const QString folder = dataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/data.json");
}

std::optional<QString> dataPath()
{
    const QString folder = dataFolder();
    if (folder.isEmpty())
        return std::nullopt;
    QDir().mkpath(folder); // a failure shows in the read or write that follows
    return storePath();
}

LoadResult load(const QString& path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    FileDescriptor fd(::open(nativePath.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return {LoadResult::Status::missing, {}, {}};
        return {LoadResult::Status::unreadable, {}, {}};
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {LoadResult::Status::unreadable, {}, {}};
    const auto size = qsizetype(info.st_size);
    try {
        // Small files, and large ones that cannot be mapped, are read.
        std::optional<QList<TovraDocument>> documents;
        QByteArray text;
        bool unknownKeys = false;
        const bool mapped = size >= mapThreshold && mapAndDecode(fd.get(), size, documents, &unknownKeys);
        if (!mapped)
            documents = readAndDecode(fd.get(), size, text, &unknownKeys);
        if (!documents)
            return {LoadResult::Status::unreadable, {}, {}};
        FileIdentity identity = identityOf(info);
        if (modificationTimeCanHideAChange(info)) {
            // An empty hash matches no content: at worst the app's own file is kept
            // aside at the next save.
            identity.contentHash = mapped ? hashOfFile(fd.get()).value_or(QByteArray()) : contentHash(text);
        }
        return {LoadResult::Status::loaded, std::move(*documents), identity, unknownKeys};
    } catch (const std::bad_alloc&) {
        // A file too large for memory is as unreadable as a broken one.
        return {LoadResult::Status::unreadable, {}, {}};
    }
}

namespace {

// Writes every byte of the pieces, in order, retrying after signals and partial writes.
// Returns 0, or the errno of the failure (a short write that cannot go on shows as
// the error of the next attempt: ENOSPC, EFBIG, EDQUOT...).
int writeAll(int fd, const QList<QByteArrayView>& pieces)
{
    std::vector<iovec> chunks;
    std::vector<QByteArrayView> whole; // each chunk as it was before partial writes
    chunks.reserve(size_t(pieces.size()));
    whole.reserve(size_t(pieces.size()));
    for (QByteArrayView piece : pieces) {
        if (!piece.isEmpty()) {
            chunks.push_back({const_cast<char*>(piece.data()), size_t(piece.size())});
            whole.push_back(piece);
        }
    }
    const size_t maxChunks = size_t(::sysconf(_SC_IOV_MAX) > 0 ? ::sysconf(_SC_IOV_MAX) : 16);
    // Pictures kept aside are read into memory as they are written; a few megabytes
    // at a time, each given back once written, keep that to one picture.
    constexpr size_t maxBytes = size_t(8) << 20;
    size_t next = 0;
    while (next < chunks.size()) {
        size_t count = 1;
        for (size_t bytes = chunks[next].iov_len; count < maxChunks && next + count < chunks.size()
             && bytes + chunks[next + count].iov_len <= maxBytes;
             ++count)
            bytes += chunks[next + count].iov_len;
        ssize_t n = ::writev(fd, chunks.data() + next, int(count));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        while (n > 0 && size_t(n) >= chunks[next].iov_len) {
            n -= ssize_t(chunks[next].iov_len);
            PictureSpill::release(whole[next].data(), whole[next].size());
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

// Renames without replacing anything. False with errno set otherwise (EEXIST when the
// destination exists).
bool renameNoReplace(const char* source, const char* destination)
{
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without no-replace renames: look first, then rename.
    struct stat existing { };
    if (::lstat(destination, &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source, destination) == 0;
}

// Moves the file at `source` to `base` (or `base-2`, `base-3`... when taken). The
// new path, or nullopt with errno set.
std::optional<QString> moveToFreeName(const QByteArray& source, const QString& base)
{
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (renameNoReplace(source.constData(), QFile::encodeName(candidate).constData()))
            return candidate;
        if (errno != EEXIST)
            return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

QString setAsideName(const QString& path, QLatin1String kind)
{
    return path + QLatin1Char('.') + kind + QLatin1Char('-')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// True when the file open at `fd` is the one the app last read or wrote.
bool isKnownFile(int fd, const std::optional<FileIdentity>& known)
{
    struct stat info { };
    if (!known || ::fstat(fd, &info) != 0)
        return false;
    FileIdentity found = identityOf(info);
    if (known->contentHash)
        found.contentHash = hashOfFile(fd);
    return found == *known;
}

// A lease break is announced with SIGIO, which would end the process by default.
// The writer takes a lease for an instant only, but a program opening the file in
// that instant must not be able to stop the app.
void ignoreLeaseBreaks()
{
    static const bool done = [] {
        struct sigaction current { };
        if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL
            && !(current.sa_flags & SA_SIGINFO))
            ::signal(SIGIO, SIG_IGN);
        return true;
    }();
    (void)done;
}

// True when a process that this user can see has the file open for writing, through
// a descriptor of its own. Slower than a lease, and blind to other users' processes;
// for files where no lease can be had.
bool writerAmongProcesses(const struct stat& file)
{
    FileDescriptor proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* processes = proc.get() >= 0 ? ::fdopendir(::dup(proc.get())) : nullptr;
    if (!processes)
        return true; // cannot tell: the file is kept rather than risked
    const auto closeProcesses = qScopeGuard([&] { ::closedir(processes); });
    while (const dirent* process = ::readdir(processes)) {
        if (process->d_name[0] < '0' || process->d_name[0] > '9')
            continue;
        const QByteArray folder = QByteArray(process->d_name) + "/fd";
        FileDescriptor fds(::openat(proc.get(), folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        DIR* listing = fds.get() >= 0 ? ::fdopendir(::dup(fds.get())) : nullptr;
        if (!listing)
            continue; // gone, or another user's
        const auto closeListing = qScopeGuard([&] { ::closedir(listing); });
        while (const dirent* entry = ::readdir(listing)) {
            struct stat open { };
            if (entry->d_name[0] == '.' || ::fstatat(fds.get(), entry->d_name, &open, 0) != 0
                || open.st_dev != file.st_dev || open.st_ino != file.st_ino)
                continue;
            const QByteArray infoPath = QByteArray(process->d_name) + "/fdinfo/" + entry->d_name;
            FileDescriptor info(::openat(proc.get(), infoPath.constData(), O_RDONLY | O_CLOEXEC));
            char text[512];
            const ssize_t n = info.get() >= 0 ? ::read(info.get(), text, sizeof text - 1) : -1;
            if (n <= 0)
                return true;
            text[n] = 0;
            const char* flags = std::strstr(text, "flags:");
            if (!flags || (std::strtol(flags + 6, nullptr, 8) & O_ACCMODE) != O_RDONLY)
                return true;
        }
    }
    return false;
}

// True when another open file can still write into the file open (read-only) at `fd`:
// a program that opened the store before a save and writes after it. Such a file is
// never removed, or that late write would land in a file no one can reach.
bool mayStillBeWritten(int fd)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return true;
    // A read lease is granted only while no one has the file open for writing.
    ignoreLeaseBreaks();
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    if (errno == EAGAIN)
        return true;
    // Not the file's owner, or a file system without leases.
    return writerAmongProcesses(info);
}

// What saveDocuments adds to a plain write: the identity it compares with, and what
// it found.
struct KnownStore {
    const std::optional<FileIdentity>& identity;
    SaveResult& result;
};

// Puts the finished temporary file in place of the store, keeping a version of it
// that another program wrote. Returns 0 or the errno of the failure; the temporary
// file is then still there (the caller removes it) and the store is as it was.
int replaceKnownStore(const QByteArray& temporary, const QByteArray& target, const QString& targetPath,
    KnownStore& store, FileDescriptor& previous)
{
    // A few rounds at most: each one only repeats when another program created or
    // removed the store between two steps of this one.
    for (int round = 0; round < 4; ++round) {
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE)
            == 0) {
            // The store's previous file now has the temporary name.
            FileDescriptor old(::open(temporary.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
            // Writers first: one that writes and closes between the two looks is then
            // seen by the second.
            if (old.get() >= 0 && !mayStillBeWritten(old.get()) && isKnownFile(old.get(), store.identity)) {
                ::unlink(temporary.constData());
                previous.reset(old.take());
                return 0;
            }
            const std::optional<QString> kept
                = moveToFreeName(temporary, setAsideName(targetPath, QLatin1String("external")));
            if (kept) {
                store.result.externalCopy = kept;
                return 0;
            }
            // Nowhere to keep it: it goes back, and this save fails.
            const int error = errno;
            if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE)
                != 0)
                ::rename(temporary.constData(), target.constData()); // the other version wins over this one
            return error;
        }
        if (errno == ENOENT) {
            // No store (deleted by another program, or never written): the new one goes
            // in, unless one appeared meanwhile.
            if (renameNoReplace(temporary.constData(), target.constData()))
                return 0;
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return errno;

        // A file system that cannot exchange two files: look, move another program's
        // version aside, then rename. Another write in the moment between is not seen.
        FileDescriptor current(::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (current.get() >= 0
            && (mayStillBeWritten(current.get()) || !isKnownFile(current.get(), store.identity))) {
            const std::optional<QString> kept
                = moveToFreeName(target, setAsideName(targetPath, QLatin1String("external")));
            if (!kept)
                return errno;
            store.result.externalCopy = kept;
        } else if (current.get() >= 0) {
            previous.reset(current.take());
        }
        if (::rename(temporary.constData(), target.constData()) != 0)
            return errno;
        return 0;
    }
    return EAGAIN;
}

std::optional<QString> writePieces(const QString& path, const QList<QByteArrayView>& pieces,
    WriteTimes* times, const QElapsedTimer& timer, qint64 encoded, KnownStore* known = nullptr)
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
    struct stat old { };
    if (::stat(nativeTarget.constData(), &old) == 0) {
        ::fchmod(fd.get(), old.st_mode & 07777);
        if (!known && S_ISREG(old.st_mode) && old.st_size >= releaseOffThreadSize)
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

    // What the store will be once it is in place: this file's identity, taken before
    // anyone else can reach it.
    std::optional<FileIdentity> identity;
    if (known) {
        struct stat ours { };
        if (::fstat(fd.get(), &ours) != 0)
            return fail(errno);
        identity = identityOf(ours);
        if (modificationTimeCanHideAChange(ours)) {
            QCryptographicHash hash(contentHashAlgorithm);
            for (QByteArrayView piece : pieces) {
                hash.addData(piece);
                PictureSpill::release(piece.data(), piece.size());
            }
            identity->contentHash = hash.result();
        }
    }
    const qint64 identified = timer.nsecsElapsed();

    // A failed close can be the first report of a failed write (on network file
    // systems, say). On Linux the descriptor is gone even after EINTR.
    if (::close(fd.take()) != 0 && errno != EINTR)
        return fail(errno);
    if (known) {
        if (const int error = replaceKnownStore(temporary, nativeTarget, target, *known, previous))
            return fail(error);
        known->result.identity = identity;
    } else if (::rename(temporary.constData(), nativeTarget.constData()) != 0) {
        return fail(errno);
    }
    if (previous.get() >= 0) {
        struct stat released { };
        if (::fstat(previous.get(), &released) == 0 && released.st_size >= releaseOffThreadSize)
            releaseLater(previous);
    }
    previous.reset(-1);
    const qint64 released = timer.nsecsElapsed();

    // Make the rename itself durable. The new content is in place whatever happens
    // here, so a folder that cannot be synced is not reported as a failed save.
    FileDescriptor folder(::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0)
        qCWarning(lcModel, "Store: the rename into %s may not survive a crash: %s", nativeFolder.constData(),
            qPrintable(errorText(errno)));

    if (times) {
        times->encodeNs = encoded;
        times->writeNs = written - encoded;
        times->syncNs = (synced - written) + (timer.nsecsElapsed() - released);
        times->checkNs = identified - synced;
        times->replaceNs = released - identified;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> write(const QString& path, const QByteArray& bytes)
{
    return write(path, bytes, nullptr);
}

std::optional<QString> write(const QString& path, const QByteArray& bytes, WriteTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    return writePieces(path, {QByteArrayView(bytes)}, times, timer, 0);
}

std::optional<QString> writeDocuments(
    const QString& path, const QList<TovraDocument>& documents, WriteTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    const EncodedDocuments encoded = encodeDocumentsInPieces(documents);
    return writePieces(path, encoded.pieces, times, timer, timer.nsecsElapsed());
}

SaveResult saveDocuments(const QString& path, const QList<TovraDocument>& documents,
    const std::optional<FileIdentity>& known, WriteTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    const EncodedDocuments encoded = encodeDocumentsInPieces(documents);
    SaveResult result;
    KnownStore store {known, result};
    result.error = writePieces(path, encoded.pieces, times, timer, timer.nsecsElapsed(), &store);
    if (result.error)
        result.identity.reset();
    return result;
}

int removeLeftoverTemporaryFiles(const QString& path)
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        target = info.canonicalFilePath();
    const QFileInfo targetInfo(target);
    // mkostemp's six characters are letters and digits.
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.tmp-[A-Za-z0-9]{6}$")
                                         .arg(QRegularExpression::escape(targetInfo.fileName())));

    FileDescriptor folder(
        ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return 0;
    DIR* listing = ::fdopendir(::dup(folder.get()));
    if (!listing)
        return 0;
    const auto close = qScopeGuard([&] { ::closedir(listing); });
    // The single-instance lock speaks for this machine only: an app on another machine
    // that shares the store may be writing one of these right now. Its writes keep the
    // file's time recent; a save that died has long stopped writing.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 youngest = nanoseconds(now) - qint64(leftoverMinimumAgeSeconds) * 1000000000;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!pattern.match(QFile::decodeName(entry->d_name)).hasMatch())
            continue;
        struct stat leftover { };
        if (::fstatat(folder.get(), entry->d_name, &leftover, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(leftover.st_mode) || leftover.st_uid != ::geteuid()
            || nanoseconds(leftover.st_mtim) > youngest)
            continue;
        if (::unlinkat(folder.get(), entry->d_name, 0) == 0)
            ++removed;
        else
            qCWarning(
                lcModel, "Store: leftover %s not removed: %s", entry->d_name, qPrintable(errorText(errno)));
    }
    if (removed > 0)
        ::fsync(folder.get());
    return removed;
}

std::optional<QString> setAsideUnreadable(const QString& path)
{
    return moveToFreeName(QFile::encodeName(path), setAsideName(path, QLatin1String("unreadable")));
}

std::optional<QString> setAsideMerged(const QString& copyPath, const QString& storePath)
{
    return moveToFreeName(QFile::encodeName(copyPath), setAsideName(storePath, QLatin1String("merged")));
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return identityOf(info);
}

bool isKnownFile(const QString& path, const std::optional<FileIdentity>& known)
{
    if (!known)
        return false;
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    return fd.get() >= 0 && isKnownFile(fd.get(), known);
}

bool changeMayKeepTheTime(const FileIdentity& identity)
{
    return modificationTimeCanHideAChange(identity.modifiedNs);
}

bool sameFile(const FileIdentity& a, const FileIdentity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

} // namespace StoreFile
