// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MergeBases.h"
#include "StoreFile.h"
#include "StoreMerge.h"
#include "TovraDocument.h"

#include <QElapsedTimer>
#include <QHash>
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
//
// The same thread looks at the store when its folder changes (check): a file that is
// not the one it last read or wrote, and reads as a store, is another machine's
// version ("theirs"), merged with the state's list ("ours") against the version of
// the lists lately read or written that is most like theirs ("base", MergeBases);
// so are a sync engine's conflict copies beside it. Since the writer alone writes
// the store and compares on its own thread, its own writes are never taken for
// another's. A merge that took something of theirs is offered to the GUI thread;
// until it is adopted (mergeAdopted), saves wait, so their file is never replaced by
// a list that lacks it, and nothing is kept aside for a clean merge. If the state
// changed after the snapshot the merge used, the GUI thread asks for the merge again
// with a fresh one (remerge). A file that does not read as a store (half written by
// a program that writes in place) is neither merged nor set aside: it is looked at
// again when it changes.
class StoreWriter : public QObject {
    Q_OBJECT
public:
    // A merged list for the GUI thread to adopt; `generation` is the one the check or
    // remerge was given with ours. `needsOurs`: their version was found by a save
    // (it came in during the write) and waits for a snapshot of ours (remerge).
    struct MergeOffer {
        QList<TovraDocument> documents;
        QList<StoreMerge::Conflict> conflicts;
        quint64 generation = 0;
        quint64 token = 0;
        bool needsOurs = false;
        qint64 readNs = 0; // reading and decoding their file
        qint64 mergeNs = 0;
    };
    struct Outcome {
        std::optional<QString> error; // the save failed: the platform's description
        // Another program had replaced or changed the store: its version lies here.
        std::optional<QString> externalCopy;
        StoreFile::WriteTimes times;
        // Not a save's outcome: a merge to adopt.
        std::optional<MergeOffer> merge;
    };
    using OutcomeHandler = std::function<void(const Outcome&)>;
    using MergeFunction = std::function<StoreMerge::Result(
        const QList<TovraDocument>&, const QList<TovraDocument>&, const QList<TovraDocument>&)>;

    // `known` is the store file as it was read at start-up (nullopt when there was
    // none) and `base` the list read from it; `unreadable` says that a file that
    // could not be read is still in its place, so a save first sets it aside, and
    // fails while it cannot. Outcomes reach `handler` on this object's thread.
    StoreWriter(std::optional<StoreFile::FileIdentity> known, bool unreadable, OutcomeHandler handler,
        QObject* parent = nullptr, QList<TovraDocument> base = {});
    // Completes the running and the waiting save first.
    ~StoreWriter() override;

    // Saves the documents to the path once the running save (if any) is done.
    void save(const QString& path, QList<TovraDocument> documents);
    // Blocks until the running and the waiting save are done (and a merge being made,
    // or made again), then reports their outcomes before it returns. A merge waiting
    // to be adopted does not hold these saves back: their version is then kept aside
    // by the save, as any other program's.
    void finish();
    [[nodiscard]] bool isBusy() const;
    // A merge is being made, or made again, or its adoption not yet taken in, or an
    // outcome waits to be told.
    [[nodiscard]] bool isMerging() const;

    // Looks at the store at `path` and the conflict copies beside it, before the
    // waiting save; `ours` is the state's list at `generation`. Checks asked for
    // meanwhile replace it.
    void check(const QString& path, QList<TovraDocument> ours, quint64 generation);
    // Merges the offered version again, with this newer snapshot of ours.
    void remerge(QList<TovraDocument> ours, quint64 generation);
    // The offer with this token became the state, and its save was asked for.
    void mergeAdopted(quint64 token);
    // Nothing waits or runs, checks included, and no merge waits to be adopted.
    [[nodiscard]] bool isIdle() const;

    // For tests: called on the writer's thread before each save.
    void setBeforeSave(std::function<void()> hook);
    // For tests and benchmarks: the merge used, on the writer's thread.
    void setMerge(MergeFunction merge);

private:
    struct Job {
        QString path;
        QList<TovraDocument> documents;
    };
    struct Ours {
        QString path;
        QList<TovraDocument> documents;
        quint64 generation = 0;
    };
    // Their version, read and merged, until its merge is adopted.
    struct Pending {
        enum class Source { store, copy, keptAside };
        Source source = Source::store;
        QString path; // of their file
        StoreFile::FileIdentity identity;
        QList<TovraDocument> theirs;
        QList<TovraDocument> base;
        // What the writer knew of the store when it read theirs.
        std::optional<StoreFile::FileIdentity> knownAtRead;
        // Their file is kept aside once the merge is adopted: it had conflicts, or
        // held keys this version does not know (and so does not save).
        bool keepAside = false;
        qint64 readNs = 0;
        bool unknownKeys = false;
    };
    enum class Task { none, adopted, remerge, check, save };

    void run();
    [[nodiscard]] Task nextTask() const; // under m_mutex
    [[nodiscard]] Outcome perform(const Job& job, std::deque<Outcome>& more);
    [[nodiscard]] std::optional<Outcome> performCheck(const Ours& ours);
    [[nodiscard]] std::optional<Outcome> offer(Pending pending, const Ours& ours, bool needsOurs = false);
    void settle(const Pending& pending);
    void setHolding(bool holding);
    [[nodiscard]] bool isAccountedFor(const QString& path, const StoreFile::FileIdentity& found);
    void deliverOutcomes();

    // Shared with the writer's thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_waiting;
    std::optional<Ours> m_check;
    std::optional<Ours> m_remerge;
    std::optional<quint64> m_adopted;
    bool m_running = false; // a save
    bool m_looking = false; // any other task
    // A merge waits to be adopted: saves wait too, except while finishing.
    bool m_holding = false;
    int m_finishing = 0;
    bool m_stopping = false;
    bool m_deliveryPosted = false;
    std::deque<Outcome> m_outcomes;
    std::function<void()> m_beforeSave;
    MergeFunction m_merge;

    // The writer's thread only.
    std::optional<StoreFile::FileIdentity> m_known;
    bool m_unreadable = false;
    QString m_path; // of the store, as last given
    // What the app lately read or wrote: the bases of the merges.
    // After a restart it holds only the list loaded: the file keeps one version.
    MergeBases m_bases;
    QElapsedTimer m_clock; // when each list was written, for thinning the history
    std::optional<Pending> m_pending;
    quint64 m_lastToken = 0;
    // Their version of the store whose merge was adopted, while it may still be in
    // place (with conflicts the next save keeps it aside): not merged again.
    std::optional<StoreFile::FileIdentity> m_alreadyMerged;
    // Files that did not read as a store, as they were then: not read again, nor
    // named in the log again, until they change.
    std::optional<StoreFile::FileIdentity> m_refusedStore;
    QHash<QString, StoreFile::FileIdentity> m_refusedCopies;

    OutcomeHandler m_handler;
    std::thread m_thread;
};
