// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreSync.h"

#include "AppState.h"

#include <QElapsedTimer>

StoreSync::StoreSync(AppState& state, StoreWriter& writer, const QString& storePath, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_writer(writer)
    , m_storePath(storePath)
    , m_watcher(storePath)
{
    // Every change of the list is announced with documentsChanged.
    connect(&m_state, &AppState::documentsChanged, this, [this] { ++m_generation; });
    connect(&m_watcher, &StoreWatcher::changed, this, &StoreSync::check);
}

void StoreSync::check()
{
    if (!m_storePath.isEmpty())
        m_writer.check(m_storePath, m_state.documents(), m_generation);
}

void StoreSync::take(const StoreWriter::MergeOffer& offer)
{
    if (offer.needsOurs || offer.generation != m_generation) {
        m_writer.remerge(m_state.documents(), m_generation);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    m_state.adoptMergedDocuments(offer.documents, offer.conflicts);
    // After the adoption asked for its save: the writer lets saves go on, and the
    // first one is of the merged list.
    m_writer.mergeAdopted(offer.token);
    // Another conflict copy, or a change that came meanwhile.
    check();
    m_lastHandOver = {offer.readNs, offer.mergeNs, timer.nsecsElapsed()};
    Q_EMIT adopted();
}
