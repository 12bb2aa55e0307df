// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentSearch.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

// Runs DocumentSearch on a thread of its own, so a key in the switcher costs the
// GUI thread only the hand-over of a snapshot of the list (shared, not copied). The
// newest query wins: a search still running when another comes stops, and the
// results of any but the newest are dropped.
class DocumentSearchWorker : public QObject {
    Q_OBJECT

public:
    explicit DocumentSearchWorker(QObject* parent = nullptr);
    ~DocumentSearchWorker() override;

    // Returns at once; finished() follows unless a newer search comes first.
    void search(const QList<TovraDocument>& documents, const QString& query);

Q_SIGNALS:
    void finished(const QString& query, const QList<DocumentSearch::Result>& results);

private:
    QThread m_thread;
    QObject* m_context = nullptr; // lives on m_thread
    std::shared_ptr<std::atomic<int>> m_generation = std::make_shared<std::atomic<int>>(0);
};
