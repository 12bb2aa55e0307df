// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreWatcher.h"

#include <QFileInfo>

StoreWatcher::StoreWatcher(const QString& storePath, QObject* parent)
    : QObject(parent)
    , m_storePath(storePath)
    , m_folder(QFileInfo(storePath).absolutePath())
{
    // Not restarted by later changes: a file written on and on is still looked at
    // every so often, and a change is seen well within a second.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        arm();
        Q_EMIT changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &StoreWatcher::noticeChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &StoreWatcher::noticeChange);
    arm();
}

void StoreWatcher::noticeChange()
{
    if (!m_debounce.isActive())
        m_debounce.start();
}

void StoreWatcher::arm()
{
    if (m_storePath.isEmpty())
        return;
    if (!m_watcher.directories().contains(m_folder) && QFileInfo(m_folder).isDir())
        m_watcher.addPath(m_folder);
    // The watch is on the file the name pointed to when it was added; after a rename
    // over it, that is a file no longer in the folder.
    if (m_watcher.files().contains(m_storePath))
        m_watcher.removePath(m_storePath);
    if (QFileInfo::exists(m_storePath))
        m_watcher.addPath(m_storePath);
}
