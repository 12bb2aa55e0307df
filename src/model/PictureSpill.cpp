// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureSpill.h"

#include "ModelLogging.h"
#include "PictureMemory.h"
#include "PictureText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/magic.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Mapping {
    quintptr begin;
    quintptr end;
};

struct Spill {
    std::mutex mutex;
    QString folder;
    int fd = -1;
    off_t fileSize = 0;
    qint64 spilledBytes = 0;
    std::vector<Mapping> mappings; // append-only, sorted by begin
};

Spill& spill()
{
    static Spill instance;
    return instance;
}

// The thread that moves text into the spill file. It is started by the first text
// handed to it and stopped when the process ends; what it had not moved by then
// simply stays in the heap.
class Mover {
public:
    ~Mover()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void add(const std::weak_ptr<PictureText>& text)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_queue.push_back(text);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    void finish()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

private:
    void run()
    {
        // Moving text is never urgent: the GUI thread and the decodes go first.
        ::setpriority(PRIO_PROCESS, 0, 10); // this thread only, on Linux
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            const std::shared_ptr<PictureText> text = m_queue.front().lock();
            m_queue.pop_front();
            if (!text) {
                if (m_queue.empty())
                    m_idle.notify_all();
                continue;
            }
            m_busy = true;
            lock.unlock();
            move(*text);
            // The heap's copy of the text is free now.
            PictureMemory::released();
            lock.lock();
            m_busy = false;
            if (m_queue.empty())
                m_idle.notify_all();
        }
    }

    static void move(PictureText& text)
    {
        const QByteArray heap = text.text();
        if (PictureSpill::isSpilled(heap.constData()))
            return;
        if (std::optional<QByteArray> spilled = PictureSpill::keep(heap.constData(), heap.size()))
            text.replace(*std::move(spilled));
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::weak_ptr<PictureText>> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

Mover& mover()
{
    static Mover instance;
    return instance;
}

const qsizetype pageSize = qsizetype(::sysconf(_SC_PAGESIZE));

bool inMemoryFileSystem(const QByteArray& folder)
{
    struct statfs info { };
    if (::statfs(folder.constData(), &info) != 0)
        return true;
    return info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC;
}

// The spill must never take the room a save needs. A save writes a new copy of the
// store, which holds at least all spilled text, beside the old one; once this text is
// on the disk as well there must be room left for that copy twice over.
bool roomFor(const QByteArray& folder, qsizetype size, qint64 spilledAfter)
{
    struct statvfs info { };
    if (::statvfs(folder.constData(), &info) != 0)
        return false;
    const qint64 available = qint64(info.f_bavail) * qint64(info.f_frsize);
    constexpr qint64 margin = qint64(64) << 20;
    return available >= size + 2 * spilledAfter + margin;
}

bool writeAllAt(int fd, const char* data, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Opens the spill file on first use; false when there is none to use.
bool open(Spill& state)
{
    if (state.fd >= 0)
        return true;
    if (state.folder.isEmpty())
        return false;
    // Tried again for each picture until it works: on a first run the folder comes
    // with the first save.
    const QByteArray folder = QFile::encodeName(state.folder);
    if (inMemoryFileSystem(folder))
        return false;
    state.fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    return state.fd >= 0;
}

} // namespace

void PictureSpill::setFolder(const QString& folder)
{
    Spill& state = spill();
    const std::lock_guard lock(state.mutex);
    if (state.fd >= 0)
        return; // text already spilled stays where it is
    state.folder = folder;
}

bool PictureSpill::accepts(qsizetype size)
{
    Spill& state = spill();
    const std::lock_guard lock(state.mutex);
    return size >= minimumSize && (state.fd >= 0 || !state.folder.isEmpty());
}

std::optional<QByteArray> PictureSpill::keep(const char* data, qsizetype size)
{
    if (size < minimumSize)
        return std::nullopt;
    Spill& state = spill();
    int fd = -1;
    off_t offset = 0;
    {
        const std::lock_guard lock(state.mutex);
        if (!open(state) || !roomFor(QFile::encodeName(state.folder), size, state.spilledBytes + size))
            return std::nullopt;
        // Each text starts on a page of its own, so that dropping its pages never
        // touches another's. The range is taken now and written without the lock:
        // the writing takes milliseconds, and a load asks accepts() meanwhile.
        fd = state.fd;
        offset = (state.fileSize + pageSize - 1) / pageSize * pageSize;
        state.fileSize = offset + size;
        state.spilledBytes += size;
    }
    if (!writeAllAt(fd, data, size, offset)) {
        qCWarning(lcModel) << "A picture stays in memory: writing it aside failed:" << std::strerror(errno);
        // The range stays taken; whatever part was written is never read.
        return std::nullopt;
    }
    void* mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, offset);
    if (mapped == MAP_FAILED) {
        qCWarning(lcModel) << "A picture stays in memory: mapping it failed:" << std::strerror(errno);
        return std::nullopt;
    }
    const Mapping mapping {quintptr(mapped), quintptr(mapped) + quintptr(size)};
    {
        const std::lock_guard lock(state.mutex);
        state.mappings.insert(std::upper_bound(state.mappings.begin(), state.mappings.end(), mapping,
                                  [](const Mapping& a, const Mapping& b) { return a.begin < b.begin; }),
            mapping);
    }
    // The pages were just written through the file, not through the mapping, so the
    // mapping starts with nothing of it in the app's memory.
    return QByteArray::fromRawData(static_cast<const char*>(mapped), size);
}

void PictureSpill::keepLater(const std::weak_ptr<PictureText>& text)
{
    mover().add(text);
}

void PictureSpill::finishPending()
{
    mover().finish();
}

namespace {

// The mapping holding this address, if any. The caller holds the mutex.
const Mapping* mappingOf(const Spill& state, quintptr address)
{
    auto after = std::upper_bound(state.mappings.begin(), state.mappings.end(), address,
        [](quintptr value, const Mapping& mapping) { return value < mapping.begin; });
    if (after == state.mappings.begin())
        return nullptr;
    const Mapping& candidate = *(after - 1);
    return address < candidate.end ? &candidate : nullptr;
}

} // namespace

void PictureSpill::release(const char* data, qsizetype size)
{
    if (!data || size <= 0)
        return;
    Spill& state = spill();
    quintptr begin = 0;
    quintptr end = 0;
    {
        const std::lock_guard lock(state.mutex);
        const Mapping* mapping = mappingOf(state, quintptr(data));
        if (!mapping)
            return;
        // The range may start and end inside pages; they belong to this text alone.
        begin = quintptr(data) & ~quintptr(pageSize - 1);
        end = std::min(mapping->end, quintptr(data) + quintptr(size));
    }
    // Dropping the pages of a shared read-only file mapping loses nothing: a later
    // read brings them back from the file. A reader on another thread meanwhile
    // just reads them back.
    ::madvise(reinterpret_cast<void*>(begin), size_t(end - begin), MADV_DONTNEED);
}

bool PictureSpill::isSpilled(const char* data)
{
    Spill& state = spill();
    const std::lock_guard lock(state.mutex);
    return mappingOf(state, quintptr(data)) != nullptr;
}
