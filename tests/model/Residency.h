// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

// What the tests of pictures' text in the spill file look at: how much of a text is
// in the app's memory, and whether a folder is on a file system in memory.

// How much of the range is in the app's memory (mapped in its page table), in kB.
inline qint64 residentKiB(const QByteArray& text)
{
    const qsizetype page = qsizetype(::sysconf(_SC_PAGESIZE));
    const quintptr first = quintptr(text.constData()) / quintptr(page);
    const quintptr last = (quintptr(text.constData()) + quintptr(text.size()) - 1) / quintptr(page);
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::vector<quint64> entries(last - first + 1);
    const ssize_t wanted = ssize_t(entries.size() * sizeof(quint64));
    const ssize_t n = ::pread(fd, entries.data(), size_t(wanted), off_t(first * sizeof(quint64)));
    ::close(fd);
    if (n != wanted)
        return -1;
    qint64 present = 0;
    for (const quint64 entry : entries)
        present += (entry >> 63) & 1;
    return present * page / 1024;
}

inline bool inMemoryFileSystem(const QString& folder)
{
    struct statfs info { };
    return ::statfs(QFile::encodeName(folder).constData(), &info) == 0
        && (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC);
}
