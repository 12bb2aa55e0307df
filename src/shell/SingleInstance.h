#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

// One Tovra per store: a second process on the same store would keep its own list
// and overwrite the first one's writing with its next save. The first process holds
// a lock beside the store and listens; a second one asks it to show its window and
// stops.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Claims the store's folder for this process; nullptr when another process holds
    // it (that one has then been asked to come to the front).
    [[nodiscard]] static std::unique_ptr<SingleInstance> claim(const QString& storePath);

    // False when the lock could not even be tried (a folder that is not writable):
    // the app then runs, but must not act as the store's only user.
    [[nodiscard]] bool holdsLock() const { return m_lock.isLocked(); }

Q_SIGNALS:
    // Another launch asked this process to show its window.
    void activationRequested();

private:
    explicit SingleInstance(const QString& lockPath);

    QLockFile m_lock;
    QLocalServer m_server;
};
