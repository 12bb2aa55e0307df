// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Switcher.h"

#include "AppState.h"
#include "IdText.h"

#include <utility>

// Runs the switcher's search and opens the result chosen. A new query or app state, or a restart,
// marks the results unsettled and hands the documents to the worker; onFinished() then fills the
// rows, selects the first and settles. An open() of the current row made in between is remembered
// and carried out at that point.
Switcher::Switcher(QObject* parent)
    : QObject(parent)
{
    connect(&m_worker, &DocumentSearchWorker::finished, this, &Switcher::onFinished);
}

void Switcher::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
    start();
}

void Switcher::setQuery(const QString& query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    start();
}

void Switcher::setCurrentIndex(int index)
{
    // With no rows both bounds are -1, which means no current row.
    index = std::clamp(index, -1, m_results.rowCount() - 1);
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void Switcher::move(int step)
{
    const int count = m_results.rowCount();
    if (count == 0)
        return;
    setCurrentIndex(std::clamp(m_currentIndex + step, 0, count - 1));
}

bool Switcher::open(int row)
{
    if (row < 0 && !m_settled) {
        m_openWhenSettled = true;
        return true;
    }
    if (row < 0)
        row = m_currentIndex;
    if (!m_appState || row < 0 || row >= m_results.rowCount())
        return false;
    // A copy, so it stays valid even if the rows are replaced while the document opens.
    const DocumentSearch::Result result = m_results.results()[row];
    if (!m_appState->openDocumentWithId(result.documentId))
        return false;
    Q_EMIT opened(idText(result.documentId), idTextOrEmpty(result.blockId), idTextOrEmpty(result.todoId),
        int(result.position));
    return true;
}

void Switcher::start()
{
    if (!m_appState)
        return;
    setSettled(false);
    m_worker.search(m_appState->documents(), m_query);
}

void Switcher::onFinished(const QString& query, const QList<DocumentSearch::Result>& results)
{
    // Results of a query since replaced are dropped, and the state stays unsettled.
    if (query != m_query)
        return;
    m_results.setResults(results);
    // Comes after setResults(), because the index is clamped to the new row count.
    setCurrentIndex(results.isEmpty() ? -1 : 0);
    setSettled(true);
    // The flag is cleared and the state settled before open(), which would otherwise only postpone
    // itself again.
    if (std::exchange(m_openWhenSettled, false))
        open();
}

void Switcher::setSettled(bool settled)
{
    if (m_settled == settled)
        return;
    m_settled = settled;
    Q_EMIT settledChanged();
}
