// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "StoreFile.h"
#include "TovraDocument.h"

#include <QList>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes the store file on a thread of its own, so the GUI thread never waits for
// encoding, writing or the disk. It is handed snapshots of the document list: the
// records are implicitly shared values, so a snapshot costs a reference, and an edit
// the GUI thread makes afterwards detaches its own copy instead of writing into the
// one being saved. The writer only reads a snapshot and drops it when done.
//
// Saves run one after another in the order asked for. A save asked for while another
// runs waits; further requests in the meantime replace its snapshot, so a burst of
// requests costs one more save, of the latest list.
class StoreWriter : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        std::optional<QString> error; // the save failed: the platform's description
        // Another program had replaced or changed the store: its version lies here.
        std::optional<QString> externalCopy;
        StoreFile::WriteTimes times;
    };
    using OutcomeHandler = std::function<void(const Outcome&)>;

    // `known` is the store file as it was read at start-up (nullopt when there was
    // none); `unreadable` says that a file that could not be read is still in its
    // place, so a save first sets it aside, and fails while it cannot. Outcomes reach
    // `handler` on this object's thread.
    StoreWriter(std::optional<StoreFile::FileIdentity> known, bool unreadable, OutcomeHandler handler,
        QObject* parent = nullptr);
    // Completes the running and the waiting save first.
    ~StoreWriter() override;

    // Saves the documents to the path once the running save (if any) is done.
    void save(const QString& path, QList<TovraDocument> documents);
    // Blocks until the running and the waiting save are done, then reports their
    // outcomes before it returns.
    void finish();
    [[nodiscard]] bool isBusy() const;

    // For tests: called on the writer's thread before each save.
    void setBeforeSave(std::function<void()> hook);

private:
    struct Job {
        QString path;
        QList<TovraDocument> documents;
    };

    void run();
    [[nodiscard]] Outcome perform(const Job& job);
    void deliverOutcomes();

    // Shared with the writer's thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_waiting;
    bool m_running = false;
    bool m_stopping = false;
    bool m_deliveryPosted = false;
    std::deque<Outcome> m_outcomes;
    std::function<void()> m_beforeSave;

    // The writer's thread only.
    std::optional<StoreFile::FileIdentity> m_known;
    bool m_unreadable = false;

    OutcomeHandler m_handler;
    std::thread m_thread;
};
