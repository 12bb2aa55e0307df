// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreWriter.h"

#include "ConflictCopy.h"
#include "StateLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cerrno>

namespace {
// Nullopt when the unreadable store is out of the way (set aside, or gone since the
// load, so there is nothing left to keep); otherwise why it could not be moved.
std::optional<QString> setAsideUnreadableStore(const QString& path)
{
    if (StoreFile::setAsideUnreadable(path))
        return std::nullopt;
    const int error = errno;
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return std::nullopt;
    return QCoreApplication::translate(
        "StoreWriter", "The unreadable store file could not be set aside (%1).")
        .arg(qt_error_string(error));
}
}

StoreWriter::StoreWriter(std::optional<StoreFile::FileIdentity> known, bool unreadable,
    OutcomeHandler handler, QObject* parent, QList<TovraDocument> base)
    : QObject(parent)
    , m_known(std::move(known))
    , m_unreadable(unreadable)
    , m_bases(std::move(base))
    , m_handler(std::move(handler))
{
    m_clock.start();
    m_thread = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter()
{
    finish();
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void StoreWriter::save(const QString& path, QList<TovraDocument> documents)
{
    {
        std::lock_guard lock(m_mutex);
        // The snapshot it replaces is older and would be written over at once anyway.
        m_waiting = Job {path, std::move(documents)};
    }
    m_wake.notify_one();
}

void StoreWriter::finish()
{
    {
        std::unique_lock lock(m_mutex);
        ++m_finishing;
        m_wake.notify_one();
        // A merge on its way is finished too, so that it can still be adopted.
        m_idle.wait(
            lock, [this] { return !m_waiting && !m_running && !m_remerge && !m_adopted && !m_looking; });
        --m_finishing;
    }
    deliverOutcomes();
}

bool StoreWriter::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting || m_running;
}

void StoreWriter::check(const QString& path, QList<TovraDocument> ours, quint64 generation)
{
    {
        std::lock_guard lock(m_mutex);
        m_check = Ours {path, std::move(ours), generation};
    }
    m_wake.notify_one();
}

void StoreWriter::remerge(QList<TovraDocument> ours, quint64 generation)
{
    {
        std::lock_guard lock(m_mutex);
        m_remerge = Ours {{}, std::move(ours), generation};
    }
    m_wake.notify_one();
}

void StoreWriter::mergeAdopted(quint64 token)
{
    {
        std::lock_guard lock(m_mutex);
        m_adopted = token;
    }
    m_wake.notify_one();
}

bool StoreWriter::isMerging() const
{
    std::lock_guard lock(m_mutex);
    // An offer made and not yet told counts: finish() tells it.
    return m_remerge || m_adopted || m_looking || !m_outcomes.empty();
}

bool StoreWriter::isIdle() const
{
    std::lock_guard lock(m_mutex);
    return !m_waiting && !m_running && !m_check && !m_remerge && !m_adopted && !m_looking && !m_holding;
}

void StoreWriter::setBeforeSave(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_beforeSave = std::move(hook);
}

void StoreWriter::setMerge(MergeFunction merge)
{
    std::lock_guard lock(m_mutex);
    m_merge = std::move(merge);
}

StoreWriter::Task StoreWriter::nextTask() const
{
    if (m_stopping)
        return m_waiting ? Task::save : Task::none;
    if (m_adopted)
        return Task::adopted;
    // Quitting writes what the user has: a version waiting to be merged is kept aside
    // by that save, as any other program's.
    if (m_finishing > 0 && m_waiting)
        return Task::save;
    if (m_remerge)
        return Task::remerge;
    if (m_holding)
        return Task::none;
    // A change of theirs merged before the save costs nothing kept aside.
    if (m_check)
        return Task::check;
    return m_waiting ? Task::save : Task::none;
}

void StoreWriter::run()
{
    for (;;) {
        Task task = Task::none;
        std::optional<Job> job;
        std::optional<Ours> ours;
        std::optional<quint64> adopted;
        std::function<void()> beforeSave;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || nextTask() != Task::none; });
            task = nextTask();
            switch (task) {
            case Task::none:
                return; // stopping, with nothing left to write
            case Task::adopted:
                adopted = std::exchange(m_adopted, std::nullopt);
                m_looking = true;
                break;
            case Task::remerge:
                ours = std::exchange(m_remerge, std::nullopt);
                m_looking = true;
                break;
            case Task::check:
                ours = std::exchange(m_check, std::nullopt);
                m_looking = true;
                break;
            case Task::save:
                job = std::exchange(m_waiting, std::nullopt);
                m_running = true;
                beforeSave = m_beforeSave;
                break;
            }
        }

        std::deque<Outcome> outcomes;
        switch (task) {
        case Task::none:
            break;
        case Task::adopted:
            if (m_pending && *adopted == m_lastToken) {
                settle(*m_pending);
                m_pending.reset();
                setHolding(false);
            }
            break;
        case Task::remerge:
            if (m_pending) {
                Pending pending = std::move(*m_pending);
                m_pending.reset();
                if (std::optional<Outcome> outcome = offer(std::move(pending), *ours))
                    outcomes.push_back(std::move(*outcome));
            }
            break;
        case Task::check:
            if (std::optional<Outcome> outcome = performCheck(*ours))
                outcomes.push_back(std::move(*outcome));
            break;
        case Task::save:
            if (beforeSave)
                beforeSave();
            outcomes.push_front(perform(*job, outcomes));
            break;
        }
        // The last reference to records the GUI thread has replaced since is often
        // this one: they are freed here, not there.
        job.reset();
        ours.reset();

        bool post = false;
        {
            std::lock_guard lock(m_mutex);
            for (Outcome& outcome : outcomes)
                m_outcomes.push_back(std::move(outcome));
            m_running = false;
            m_looking = false;
            if (!outcomes.empty())
                post = !std::exchange(m_deliveryPosted, true);
        }
        m_idle.notify_all();
        if (post)
            QMetaObject::invokeMethod(this, &StoreWriter::deliverOutcomes, Qt::QueuedConnection);
    }
}

void StoreWriter::setHolding(bool holding)
{
    std::lock_guard lock(m_mutex);
    m_holding = holding;
}

bool StoreWriter::isAccountedFor(const QString& path, const StoreFile::FileIdentity& found)
{
    // The hash is read only for a file that looks the same as the one known.
    const auto is = [&](std::optional<StoreFile::FileIdentity>& identity) {
        if (!identity || !StoreFile::sameFile(*identity, found))
            return false;
        // Once the clock has moved past the file's time, any later write shows in
        // that time: a hash that still matches then is needed no more, and a large
        // store is not hashed again at each look after a save of the app's own.
        const bool settled = identity->contentHash && !StoreFile::changeMayKeepTheTime(*identity);
        if (!StoreFile::isKnownFile(path, identity))
            return false;
        if (settled)
            identity->contentHash.reset();
        return true;
    };
    return is(m_known) || is(m_alreadyMerged);
}

StoreWriter::Outcome StoreWriter::perform(const Job& job, std::deque<Outcome>& more)
{
    Outcome outcome;
    if (m_unreadable) {
        // The list is empty because the file could not be read, not because the user
        // has nothing: whatever it holds stays on disk, beside the new file.
        outcome.error = setAsideUnreadableStore(job.path);
        if (outcome.error)
            return outcome;
        m_unreadable = false;
        m_known.reset();
    }
    m_path = job.path;
    StoreFile::SaveResult result = StoreFile::saveDocuments(job.path, job.documents, m_known, &outcome.times);
    outcome.error = std::move(result.error);
    outcome.externalCopy = std::move(result.externalCopy);
    if (!outcome.error) {
        m_known = std::move(result.identity);
        m_bases.wrote(job.documents, m_clock.elapsed());
    }

    // Their version came in while this save ran, or waited to be merged when the app
    // quit: it is kept aside, and what it holds is merged all the same.
    if (outcome.externalCopy) {
        const std::optional<StoreFile::FileIdentity> found = StoreFile::fileIdentity(*outcome.externalCopy);
        const bool merged = found
            && ((m_alreadyMerged && StoreFile::sameFile(*m_alreadyMerged, *found))
                || (m_pending && m_pending->source == Pending::Source::store
                    && StoreFile::sameFile(m_pending->identity, *found)));
        if (found && !merged) {
            QElapsedTimer timer;
            timer.start();
            StoreFile::LoadResult theirs = StoreFile::load(*outcome.externalCopy);
            if (theirs.status != StoreFile::LoadResult::Status::loaded) {
                qCWarning(lcState, "Store: another program's version, kept as %s, does not read as a store",
                    qPrintable(*outcome.externalCopy));
            } else if (m_pending) {
                qCWarning(lcState, "Store: another program's version is kept as %s; merge it by hand",
                    qPrintable(*outcome.externalCopy));
            } else {
                QList<TovraDocument> base = m_bases.baseFor(theirs.documents);
                Pending pending {Pending::Source::keptAside, *outcome.externalCopy, *theirs.identity,
                    std::move(theirs.documents), std::move(base), m_known, false, timer.nsecsElapsed(),
                    theirs.unknownKeys};
                if (std::optional<Outcome> offered = offer(std::move(pending), {}, true))
                    more.push_back(std::move(*offered));
            }
        }
    }
    if (!outcome.error)
        m_alreadyMerged.reset(); // that file is no longer the store
    return outcome;
}

std::optional<StoreWriter::Outcome> StoreWriter::performCheck(const Ours& ours)
{
    if (m_unreadable || ours.path.isEmpty())
        return std::nullopt; // the file in place is one the app could not read at all
    const QString& path = ours.path;
    m_path = path;

    if (const std::optional<StoreFile::FileIdentity> found = StoreFile::fileIdentity(path); found
        && !isAccountedFor(path, *found)
        && !(m_refusedStore && StoreFile::sameFile(*m_refusedStore, *found))) {
        QElapsedTimer timer;
        timer.start();
        StoreFile::LoadResult theirs = StoreFile::load(path);
        if (theirs.status == StoreFile::LoadResult::Status::loaded) {
            m_refusedStore.reset();
            QList<TovraDocument> base = m_bases.baseFor(theirs.documents);
            Pending pending {Pending::Source::store, path, *theirs.identity, std::move(theirs.documents),
                std::move(base), m_known, false, timer.nsecsElapsed(), theirs.unknownKeys};
            if (std::optional<Outcome> offered = offer(std::move(pending), ours))
                return offered;
        } else if (theirs.status == StoreFile::LoadResult::Status::unreadable) {
            // Often a sync engine still writing it in place: its next write is a change.
            m_refusedStore = found;
            qCInfo(lcState,
                "Store: %s was changed by another program and does not read as a store; "
                "it is read again when it changes",
                qPrintable(path));
        }
    }

    const QFileInfo store(path);
    const QString storeName = store.fileName();
    QStringList copies = QDir(store.absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    copies.removeIf([&](const QString& name) { return !ConflictCopy::isCopyOf(storeName, name); });
    for (const QString& name : std::as_const(copies)) {
        const QString copy = store.absolutePath() + QLatin1Char('/') + name;
        const std::optional<StoreFile::FileIdentity> found = StoreFile::fileIdentity(copy);
        const auto refused = m_refusedCopies.constFind(copy);
        if (!found || (refused != m_refusedCopies.cend() && StoreFile::sameFile(*refused, *found)))
            continue;
        QElapsedTimer timer;
        timer.start();
        StoreFile::LoadResult theirs = StoreFile::load(copy);
        if (theirs.status != StoreFile::LoadResult::Status::loaded) {
            m_refusedCopies.insert(copy, *found);
            qCWarning(lcState, "Store: the conflict copy %s does not read as a store; it is left alone",
                qPrintable(copy));
            continue;
        }
        m_refusedCopies.remove(copy);
        // The same rule: a copy of a version of ours matches it exactly, and brings
        // nothing back that we changed since.
        QList<TovraDocument> base = m_bases.baseFor(theirs.documents);
        Pending pending {Pending::Source::copy, copy, *theirs.identity, std::move(theirs.documents),
            std::move(base), m_known, false, timer.nsecsElapsed(), theirs.unknownKeys};
        if (std::optional<Outcome> offered = offer(std::move(pending), ours))
            return offered;
    }
    return std::nullopt;
}

std::optional<StoreWriter::Outcome> StoreWriter::offer(Pending pending, const Ours& ours, bool needsOurs)
{
    MergeOffer offered;
    offered.readNs = pending.readNs;
    if (!needsOurs) {
        MergeFunction merge;
        {
            std::lock_guard lock(m_mutex);
            merge = m_merge;
        }
        QElapsedTimer timer;
        timer.start();
        StoreMerge::Result result = merge ? merge(pending.base, ours.documents, pending.theirs)
                                          : StoreMerge::merge(pending.base, ours.documents, pending.theirs);
        offered.mergeNs = timer.nsecsElapsed();
        if (!result.tookTheirs) {
            // Nothing of theirs is missing from ours: their file counts as read.
            pending.keepAside = pending.unknownKeys;
            settle(pending);
            setHolding(false);
            return std::nullopt;
        }
        pending.keepAside = pending.unknownKeys || !result.conflicts.isEmpty();
        offered.documents = std::move(result.documents);
        offered.conflicts = std::move(result.conflicts);
        offered.generation = ours.generation;
    }
    offered.needsOurs = needsOurs;
    offered.token = ++m_lastToken;
    m_pending = std::move(pending);
    setHolding(true);
    Outcome outcome;
    outcome.merge = std::move(offered);
    return outcome;
}

void StoreWriter::settle(const Pending& pending)
{
    switch (pending.source) {
    case Pending::Source::store:
        // Unless a save has replaced their file since (it was then kept aside), it is
        // what the app last read: a clean merge lets the next save replace it, one
        // with conflicts (or with what this version cannot keep) has it kept aside by
        // that save.
        if (m_known == pending.knownAtRead) {
            if (!pending.keepAside)
                m_known = pending.identity;
            m_bases.read(pending.theirs);
        }
        m_alreadyMerged = pending.identity;
        break;
    case Pending::Source::copy:
        if (const std::optional<StoreFile::FileIdentity> now = StoreFile::fileIdentity(pending.path);
            now && StoreFile::sameFile(*now, pending.identity)) {
            if (const std::optional<QString> moved = StoreFile::setAsideMerged(pending.path, m_path))
                qCInfo(lcState, "Store: the conflict copy %s was merged and is kept as %s",
                    qPrintable(pending.path), qPrintable(*moved));
            else
                qCWarning(lcState, "Store: the merged conflict copy %s could not be moved: %s",
                    qPrintable(pending.path), qPrintable(qt_error_string(errno)));
        }
        break;
    case Pending::Source::keptAside:
        break;
    }
}

void StoreWriter::deliverOutcomes()
{
    std::deque<Outcome> outcomes;
    {
        std::lock_guard lock(m_mutex);
        outcomes.swap(m_outcomes);
        m_deliveryPosted = false;
    }
    for (const Outcome& outcome : outcomes) {
        if (m_handler)
            m_handler(outcome);
    }
}
