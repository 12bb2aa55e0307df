// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SingleInstance.h"

#include "ActivationRequest.h"
#include "ImportRequest.h"
#include "InstanceFolder.h"
#include "ShellLogging.h"
#include "StoreFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMetaMethod>

#include <algorithm>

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
    return claimOrAsk(storePath, {}, nullptr, 0);
}

std::unique_ptr<SingleInstance> SingleInstance::claimOrAsk(
    const QString& storePath, const QByteArray& request, QByteArray* answer, int answerTimeoutMs)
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
            socket.write(request.isEmpty()
                    ? ActivationRequest::encode(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))
                    : request);
            socket.waitForBytesWritten(1000);
            if (answer) {
                QDeadlineTimer deadline(answerTimeoutMs);
                while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState
                    && socket.bytesAvailable() <= ImportRequest::maxAnswerBytes && !deadline.hasExpired())
                    socket.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
                if (socket.canReadLine())
                    *answer = socket.readLine(ImportRequest::maxAnswerBytes + 1);
            }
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
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable()
            > std::max<qint64>(ActivationRequest::maxLineBytes, ImportRequest::maxLineBytes))
            socket->abort();
        return;
    }
    // One request per connection: whatever follows it is not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const QByteArray line = socket->readLine(
        std::max<qint64>(ActivationRequest::maxLineBytes, ImportRequest::maxLineBytes) + 1);
    if (ImportRequest::isRequest(line)) {
        const std::optional<QStringList> paths = ImportRequest::decode(line);
        if (!paths || !isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::importRequested))) {
            socket->write(ImportRequest::encodeAnswer({1,
                paths ? QStringLiteral("Tovra is busy; nothing was imported. Try again in a moment.")
                      : QStringLiteral("Tovra could not read the request; nothing was imported.")}));
            socket->disconnectFromServer();
            return;
        }
        const quint64 request = ++m_lastImport;
        m_importsAsked.insert(request, socket);
        connect(socket, &QObject::destroyed, this, [this, request] { m_importsAsked.remove(request); });
        Q_EMIT importRequested(*paths, request);
        return;
    }
    const std::optional<QString> token
        = ActivationRequest::decode(line.size() > ActivationRequest::maxLineBytes + 1 ? QByteArray() : line);
    socket->disconnectFromServer();
    if (token)
        Q_EMIT activationRequested(*token);
}

void SingleInstance::answerImport(quint64 request, const QByteArray& answer)
{
    const QPointer<QLocalSocket> socket = m_importsAsked.take(request);
    if (!socket)
        return;
    socket->write(answer);
    socket->disconnectFromServer();
}
