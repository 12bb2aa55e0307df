// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreWriter.h"

#include <QCoreApplication>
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

StoreWriter::StoreWriter(
    std::optional<StoreFile::FileIdentity> known, bool unreadable, OutcomeHandler handler, QObject* parent)
    : QObject(parent)
    , m_known(std::move(known))
    , m_unreadable(unreadable)
    , m_handler(std::move(handler))
{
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
        m_idle.wait(lock, [this] { return !m_waiting && !m_running; });
    }
    deliverOutcomes();
}

bool StoreWriter::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting || m_running;
}

void StoreWriter::setBeforeSave(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_beforeSave = std::move(hook);
}

void StoreWriter::run()
{
    for (;;) {
        std::optional<Job> job;
        std::function<void()> beforeSave;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
            if (!m_waiting)
                return; // stopping, with nothing left to write
            job = std::move(m_waiting);
            m_waiting.reset();
            m_running = true;
            beforeSave = m_beforeSave;
        }
        if (beforeSave)
            beforeSave();
        Outcome outcome = perform(*job);
        // The last reference to records the GUI thread has replaced since is often
        // this one: they are freed here, not there.
        job.reset();

        bool post = false;
        {
            std::lock_guard lock(m_mutex);
            m_outcomes.push_back(std::move(outcome));
            m_running = false;
            post = !std::exchange(m_deliveryPosted, true);
        }
        m_idle.notify_all();
        if (post)
            QMetaObject::invokeMethod(this, &StoreWriter::deliverOutcomes, Qt::QueuedConnection);
    }
}

StoreWriter::Outcome StoreWriter::perform(const Job& job)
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
    StoreFile::SaveResult result = StoreFile::saveDocuments(job.path, job.documents, m_known, &outcome.times);
    outcome.error = std::move(result.error);
    outcome.externalCopy = std::move(result.externalCopy);
    if (!outcome.error)
        m_known = std::move(result.identity);
    return outcome;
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
