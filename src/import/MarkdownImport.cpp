// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownImport.h"

#include "MarkdownBlocks.h"
#include "PictureDecoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QStringDecoder>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MarkdownImport {

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd)
        : m_fd(fd)
    {
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opening never waits on a FIFO, never makes a terminal the controlling one, and a
// link in the last place is refused rather than followed.
constexpr int fileFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Reads the whole regular file open as fd, refusing one larger than limit. errno
// tells a failure.
std::optional<QByteArray> readAll(int fd, qint64 limit, Refusal* refusal)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        *refusal = Refusal::Unreadable;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *refusal = Refusal::NotAFile;
        return std::nullopt;
    }
    if (info.st_size > limit) {
        *refusal = Refusal::TooLarge;
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size));
    qsizetype filled = 0;
    for (;;) {
        // A file that grows while it is read is read up to the limit.
        if (filled == bytes.size()) {
            if (bytes.size() >= limit) {
                char probe = 0;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more > 0) {
                    *refusal = Refusal::TooLarge;
                    return std::nullopt;
                }
                if (more < 0 && errno == EINTR)
                    continue;
                if (more < 0) {
                    *refusal = Refusal::Unreadable;
                    return std::nullopt;
                }
                break;
            }
            bytes.resize(qMin<qint64>(limit, qMax<qint64>(bytes.size() * 2, 4096)));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *refusal = Refusal::Unreadable;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

bool isText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

QString refusalText(Refusal refusal, const QString& detail, bool translated)
{
    const char* source = nullptr;
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Unreadable:
        return detail;
    case Refusal::NotAFile:
        source = QT_TRANSLATE_NOOP("MarkdownImport", "not a file");
        break;
    case Refusal::TooLarge:
        source = QT_TRANSLATE_NOOP("MarkdownImport", "larger than %1 MB");
        break;
    case Refusal::NotText:
        source = QT_TRANSLATE_NOOP("MarkdownImport", "not UTF-8 text");
        break;
    }
    QString text
        = translated ? QCoreApplication::translate("MarkdownImport", source) : QString::fromLatin1(source);
    if (refusal == Refusal::TooLarge)
        text = text.arg(maxFileBytes / (1024 * 1024));
    return text;
}

std::optional<QByteArray> readPicture(int folderFd, const QString& destination, dev_t* device, ino_t* inode)
{
    // The export percent-encodes its paths; a path written by hand may not be.
    const QString path
        = destination.contains(u'%') ? QUrl::fromPercentEncoding(destination.toUtf8()) : destination;
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(QChar(0)))
        return std::nullopt;
    // "http://…", "file:/…", "C:…": nothing is fetched, and a path is a path.
    const qsizetype colon = path.indexOf(u':');
    if (colon >= 0 && (path.indexOf(u'/') < 0 || colon < path.indexOf(u'/')))
        return std::nullopt;
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return std::nullopt;

    // Each folder on the way is opened inside the one before, never through a link.
    std::optional<Fd> folder;
    int at = folderFd;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(
            at, QFile::encodeName(parts[i]).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return std::nullopt;
        folder.emplace(next);
        at = next;
    }
    const Fd file(::openat(at, QFile::encodeName(parts.last()).constData(), fileFlags | O_NOFOLLOW));
    if (!file.isOpen())
        return std::nullopt;
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        return std::nullopt;
    if (device)
        *device = info.st_dev;
    if (inode)
        *inode = info.st_ino;
    Refusal refusal = Refusal::None;
    std::optional<QByteArray> bytes = readAll(file.get(), maxPictureBytes, &refusal);
    if (!bytes || bytes->isEmpty() || !PictureDecoding::accepts(*bytes))
        return std::nullopt;
    return bytes;
}

QList<Block> documentBlocks(QList<Block> blocks, const QString& fileName)
{
    TovraDocument probe;
    probe.blocks = blocks;
    if (!probe.ownTitle()) {
        Block title = Block::make(BlockType::TextLarge);
        QString name = QFileInfo(fileName).fileName();
        for (const QLatin1String suffix : {QLatin1String(".markdown"), QLatin1String(".md")}) {
            if (name.endsWith(suffix, Qt::CaseInsensitive) && name.size() > suffix.size()) {
                name.chop(suffix.size());
                break;
            }
        }
        title.content = BlockText(name);
        blocks.prepend(std::move(title));
    }
    if (blocks.size() == 1)
        blocks.append(Block::make(BlockType::TextSmall));
    return blocks;
}

Read readFile(const QString& path, Space space, Timestamp now)
{
    Read result;
    const QFileInfo info(path);
    // The file itself is the one the user named, so a link to it is followed.
    const Fd file(::open(QFile::encodeName(info.absoluteFilePath()).constData(), fileFlags));
    if (!file.isOpen()) {
        result.refusal = Refusal::Unreadable;
        result.detail = qt_error_string(errno);
        return result;
    }
    const Fd folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        result.refusal = Refusal::Unreadable;
        result.detail = qt_error_string(errno);
        return result;
    }
    std::optional<QByteArray> bytes = readAll(file.get(), maxFileBytes, &result.refusal);
    if (!bytes) {
        if (result.refusal == Refusal::Unreadable)
            result.detail = qt_error_string(errno);
        return result;
    }
    if (bytes->startsWith("\xEF\xBB\xBF"))
        bytes->remove(0, 3);
    if (!isText(*bytes)) {
        result.refusal = Refusal::NotText;
        return result;
    }
    const int folderFd = folder.get();
    // A file that names the same picture many times holds its bytes once; one that
    // names more than a document can hold gets no more of them.
    QHash<QPair<dev_t, ino_t>, QByteArray> read;
    qint64 total = 0;
    const auto pictures = [folderFd, &read, &total](const QString& destination) -> std::optional<QByteArray> {
        dev_t device = 0;
        ino_t inode = 0;
        std::optional<QByteArray> bytes = readPicture(folderFd, destination, &device, &inode);
        if (!bytes)
            return std::nullopt;
        if (const auto known = read.constFind({device, inode}); known != read.cend() && *known == *bytes)
            return *known;
        if (total + bytes->size() > maxPictureBytesPerFile)
            return std::nullopt;
        total += bytes->size();
        read.insert({device, inode}, *bytes);
        return bytes;
    };
    QList<Block> blocks = markdownToBlocks(*bytes, pictures);
    TovraDocument document = TovraDocument::make(space, now);
    document.blocks = documentBlocks(std::move(blocks), info.fileName());
    result.document = std::move(document);
    return result;
}

} // namespace MarkdownImport
