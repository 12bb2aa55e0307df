// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

// One Tovra per store on this machine: a second process on the same store would keep
// its own list and overwrite the first one's writing with its next save. The first
// process holds a lock in this machine's private folder (InstanceFolder) and listens
// on a socket beside it; a second one asks it to show its window and stops. Apps on
// other machines that share the store are not seen here: what they write is kept by
// the store's own check of the file it replaces.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Claims the store for this process; nullptr when another process on this machine
    // holds it (that one has then been asked to come to the front). Holding it, this
    // process clears what runs that died left: their socket, their temporary files
    // beside the store, the lock earlier versions kept there.
    [[nodiscard]] static std::unique_ptr<SingleInstance> claim(const QString& storePath);
    // The same, but another process holding the store is handed `request` (a line of
    // ImportRequest) instead, and its one-line answer is put in `answer`, waited for
    // up to answerTimeoutMs (left empty when none came).
    [[nodiscard]] static std::unique_ptr<SingleInstance> claimOrAsk(
        const QString& storePath, const QByteArray& request, QByteArray* answer, int answerTimeoutMs);

    // Answers the import request `request` (of importRequested) and closes its
    // connection; one that has gone meanwhile is not answered.
    void answerImport(quint64 request, const QByteArray& answer);

    // False when the lock could not even be tried (no private folder, or one that is
    // not writable): the app then runs, but must not act as the store's only user.
    [[nodiscard]] bool holdsLock() const { return m_lock && m_lock->isLocked(); }

    // Where the lock is, or would be; empty without a private folder.
    [[nodiscard]] QString lockPath() const { return m_lock ? m_lock->fileName() : QString(); }

Q_SIGNALS:
    // Another launch asked this process to show its window; `activationToken` is the
    // one that launch was given, or empty.
    void activationRequested(const QString& activationToken);
    // Another launch asks this process to import the Markdown files at `paths`
    // (absolute) and waits for answerImport(request, …). Without a receiver the
    // request is answered at once as refused.
    void importRequested(const QStringList& paths, quint64 request);

private:
    SingleInstance() = default;

    void listen(const QString& socketPath);
    void readRequest(QLocalSocket* socket);

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    QHash<quint64, QPointer<QLocalSocket>> m_importsAsked;
    quint64 m_lastImport = 0;
};
