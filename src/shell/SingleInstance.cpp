#include "SingleInstance.h"
#include "ShellLogging.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

namespace {
QString serverName(const QString& storePath)
{
    // Short and per user, whatever the length of the path (socket paths are limited).
    const QByteArray hash = QCryptographicHash::hash(
        QFileInfo(storePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tovra-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.toHex().left(16)));
}

const QByteArray showRequest = QByteArrayLiteral("show\n");
}

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lock(lockPath)
{
    // A lock left by a process that has died is taken over; age alone never frees it.
    m_lock.setStaleLockTime(0);
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& storePath)
{
    const QString name = serverName(storePath);
    std::unique_ptr<SingleInstance> instance(new SingleInstance(storePath + QStringLiteral(".lock")));
    if (!instance->m_lock.tryLock(0)) {
        if (instance->m_lock.error() != QLockFile::LockFailedError)
            return instance; // the folder is not writable: the store reports that itself
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(1000)) {
            socket.write(showRequest);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return nullptr;
    }
    // Holding the lock, a socket left by a crashed run can safely go.
    QLocalServer::removeServer(name);
    instance->m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket, a second launch cannot bring this one forward; it still
    // stops, as the lock is held.
    if (!instance->m_server.listen(name))
        qCWarning(lcShell, "Single instance: %s: %s", qPrintable(name),
            qPrintable(instance->m_server.errorString()));
    SingleInstance* self = instance.get();
    connect(&instance->m_server, &QLocalServer::newConnection, self, [self] {
        while (QLocalSocket* socket = self->m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, self, [self, socket] {
                if (socket->readAll().startsWith(showRequest.trimmed()))
                    Q_EMIT self->activationRequested();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return instance;
}
