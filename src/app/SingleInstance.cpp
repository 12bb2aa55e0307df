// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SingleInstance.h"

#include "ActivationRequest.h"
#include "InstanceFolder.h"
#include "ShellLogging.h"
#include "StoreFile.h"

#include <QFile>
#include <QLocalSocket>

#include <sys/stat.h>

namespace {

// Earlier versions kept the lock beside the store, where a sync engine copies it to
// other machines; nothing goes by it now. One that this machine's run left when it
// died is removed; one that names another machine, or a process that still runs
// here, is left to its owner.
void removeOldStoreLock(const QString& storePath)
{
    const QString path = storePath + QStringLiteral(".lock");
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    QLockFile old(path);
    // Stale only by what it names (host, boot, process), as the lock was meant.
    old.setStaleLockTime(0);
    if (old.tryLock(0)) {
        old.unlock();
        qCInfo(
            lcShell, "Single instance: removed %s, left by an earlier run on this machine", qPrintable(path));
        return;
    }
    qint64 pid = 0;
    QString host;
    if (old.error() == QLockFile::LockFailedError && old.getLockInfo(&pid, &host, nullptr))
        qCInfo(lcShell, "Single instance: %s, of process %lld on host \"%s\", is left alone and not obeyed",
            qPrintable(path), pid, qPrintable(host));
    else
        qCInfo(lcShell, "Single instance: %s is left alone and not obeyed", qPrintable(path));
}

} // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& storePath)
{
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    const InstanceFolder::Found found = InstanceFolder::locate();
    for (const QString& reason : found.passedOver)
        qCWarning(lcShell, "Single instance: not using %s", qPrintable(reason));
    if (!found.folder) {
        qCWarning(
            lcShell, "Single instance: no private folder for the lock; this run does not check for another");
        return instance;
    }
    const QString base = *found.folder + QLatin1Char('/') + InstanceFolder::baseName(storePath);
    const QString socketPath = base + QStringLiteral(".socket");
    instance->m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // A lock left by a process that has died is taken over; age alone never frees it.
    instance->m_lock->setStaleLockTime(0);
    if (!instance->m_lock->tryLock(0)) {
        if (instance->m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcShell, "Single instance: %s cannot be made; this run does not check for another",
                qPrintable(instance->m_lock->fileName()));
            return instance;
        }
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(1000)) {
            // The launch's token is for the window that comes forward, which is the
            // first one's.
            socket.write(ActivationRequest::encode(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")));
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return nullptr;
    }
    instance->listen(socketPath);
    // Only the store's one user on this machine may take a half-written file for a
    // leftover of a save that died: another process's save in progress looks the same.
    StoreFile::removeLeftoverTemporaryFiles(storePath);
    removeOldStoreLock(storePath);
    return instance;
}

void SingleInstance::listen(const QString& socketPath)
{
    // Holding the lock, a socket left by a crashed run can safely go.
    QLocalServer::removeServer(socketPath);
    // The private folder keeps everyone else out, so the socket needs no options of
    // its own (which would make it in a temporary folder beside it first).
    // Without the socket, a second launch cannot bring this one forward; it still
    // stops, as the lock is held.
    if (!m_server.listen(socketPath))
        qCWarning(
            lcShell, "Single instance: %s: %s", qPrintable(socketPath), qPrintable(m_server.errorString()));
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > ActivationRequest::maxLineBytes)
                        socket->abort();
                    return;
                }
                const std::optional<QString> token
                    = ActivationRequest::decode(socket->readLine(ActivationRequest::maxLineBytes + 1));
                socket->disconnectFromServer();
                if (token)
                    Q_EMIT activationRequested(*token);
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
