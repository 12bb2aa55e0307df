// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells when the store's folder or the store file changed, a short while after the
// first change of a burst: the changes that come meanwhile (a sync engine writing
// in pieces, the app's own temporary file and rename) are told once, and whatever
// is looked at then is the latest file. Both the folder and the file are watched: a
// store replaced by a rename shows only in the folder, one rewritten in place only
// in the file, whose watch follows the file that bears the name after each change.
class StoreWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int debounceMs = 200;

    explicit StoreWatcher(const QString& storePath, QObject* parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    void noticeChange();
    void arm();

    QString m_storePath;
    QString m_folder;
    QFileSystemWatcher m_watcher;
    QTimer m_debounce;
};
