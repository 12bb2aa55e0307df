// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentSearchWorker.h"

// Hands each search to a low-priority thread through a queued call on m_context, and brings the
// results back through a second queued call on this object. A shared generation counter ties the
// two together: each search takes a new number, and work carrying an older one is abandoned.
DocumentSearchWorker::DocumentSearchWorker(QObject* parent)
    : QObject(parent)
    , m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("DocumentSearch"));
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
}

DocumentSearchWorker::~DocumentSearchWorker()
{
    // A search under way stops at its next document.
    m_generation->fetch_add(1);
    // Waiting matters because the queued work uses this object, which must outlive it.
    m_thread.quit();
    m_thread.wait();
}

void DocumentSearchWorker::search(const QList<TovraDocument>& documents, const QString& query)
{
    const int mine = m_generation->fetch_add(1) + 1;
    QMetaObject::invokeMethod(
        m_context,
        [this, generation = m_generation, mine, documents, query] {
            if (generation->load() != mine)
                return;
            QList<DocumentSearch::Result> results
                = DocumentSearch::search(documents, query, generation.get(), mine);
            // A search that was stopped returns an empty list, which must not be reported as
            // "nothing found".
            if (generation->load() != mine)
                return;
            // Delivered on the GUI thread; dropped with this object if it is gone.
            QMetaObject::invokeMethod(
                this,
                [this, generation, mine, query, results = std::move(results)] {
                    if (generation->load() == mine)
                        Q_EMIT finished(query, results);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
