// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "StoreWatcher.h"
#include "StoreWriter.h"

#include <QObject>

class AppState;

// Follows the store as other programs change it: the watcher's changes become the
// writer's checks, each with a snapshot of the state's list (a reference, no copy),
// and the merges the writer offers become the state, on the GUI thread, which only
// adopts a finished list. A merge made against a list the state has left since (the
// user typed meanwhile) is made again with the list of now, so no edit is lost.
class StoreSync : public QObject {
    Q_OBJECT
public:
    StoreSync(AppState& state, StoreWriter& writer, const QString& storePath, QObject* parent = nullptr);

    // Asks the writer to look at the store and the copies beside it now.
    void check();
    // A merge offered by the writer (its outcome handler passes it on).
    void take(const StoreWriter::MergeOffer& offer);
    // Counts the changes of the state's list.
    [[nodiscard]] quint64 generation() const { return m_generation; }

    // How long the last adopted merge took: reading their file and merging on the
    // writer's thread, and taking the result in on this one. For benchmarks.
    struct HandOverTimes {
        qint64 readNs = 0;
        qint64 mergeNs = 0;
        qint64 adoptNs = 0;
    };
    [[nodiscard]] HandOverTimes lastHandOver() const { return m_lastHandOver; }

Q_SIGNALS:
    // A merged list became the state.
    void adopted();

private:
    AppState& m_state;
    StoreWriter& m_writer;
    QString m_storePath;
    StoreWatcher m_watcher;
    quint64 m_generation = 0;
    HandOverTimes m_lastHandOver;
};
