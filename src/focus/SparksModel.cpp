// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SparksModel.h"

#include "AppState.h"
#include "IdText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace {
// Shows the newest ideas documents as rows and counts them all, with AppState as the source and
// m_rows as the copy that views read. Signals from AppState lead to refresh(), which works out the
// wanted rows from scratch; applyRows() then turns the difference into row changes and
// setTotalCount() publishes the total. The highlight is kept apart from the rows, as an id
// compared when data() is asked. Without an AppState the same path yields an empty list and a
// total of zero.
QString cardText(const TovraDocument& document)
{
    return document.blocks.isEmpty() ? QString() : document.blocks.first().content.toString();
}
}

SparksModel::SparksModel(QObject* parent)
    : KeyedListModel(parent)
{
}

void SparksModel::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    // The old state may still be alive and sending; left connected, its signals would go on
    // refreshing this model beside the new one's.
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = appState;
    if (m_appState) {
        // Only the ideas space matters; edits of other documents (every keystroke
        // in the editor) are skipped before any work is done.
        connect(m_appState, &AppState::documentInserted, this, &SparksModel::onDocumentChanged);
        connect(m_appState, &AppState::documentChanged, this, &SparksModel::onDocumentChanged);
        // Removal goes straight to refresh(), without the test of space and row that
        // onDocumentChanged() makes.
        connect(m_appState, &AppState::documentRemoved, this, &SparksModel::refresh);
    }
    // Also runs for a null state, which empties the rows and sets the total to 0.
    refresh();
    Q_EMIT appStateChanged();
}

QString SparksModel::lastCapturedID() const
{
    return idTextOrEmpty(m_lastCapturedID);
}

void SparksModel::setLastCapturedID(const QString& id)
{
    const QUuid uuid = idFromText(id);
    if (uuid == m_lastCapturedID)
        return;
    // The old row must be found before the id is overwritten, and both rows announced after it,
    // because data() works out IsNewRole from m_lastCapturedID. Either row is -1 when its spark is
    // not among those shown.
    const int before = rowOf(m_lastCapturedID);
    m_lastCapturedID = uuid;
    const int after = rowOf(m_lastCapturedID);
    for (const int row : {before, after}) {
        if (row >= 0)
            announceRoles(row, {IsNewRole});
    }
    Q_EMIT lastCapturedIDChanged();
}

int SparksModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SparksModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row indexes m_rows directly, so an index out of range has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case DocumentIdRole:
        return idTextOrEmpty(row.id);
    case Qt::DisplayRole:
    case TextRole:
        return row.text;
    case IsNewRole:
        // The null test keeps a row from being highlighted while nothing has been captured.
        return !m_lastCapturedID.isNull() && row.id == m_lastCapturedID;
    default:
        return {};
    }
}

QHash<int, QByteArray> SparksModel::roleNames() const
{
    return {{DocumentIdRole, "documentId"}, {TextRole, "text"}, {IsNewRole, "isNew"}};
}

void SparksModel::copyText(const QString& documentId) const
{
    const int row = rowOf(idFromText(documentId));
    if (row < 0)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_rows[row].text);
}

void SparksModel::deleteSpark(const QString& documentId)
{
    if (!m_appState)
        return;
    // Looked up in AppState rather than in m_rows, so the document need not be one of the shown
    // cards.
    if (const TovraDocument* document = m_appState->documentById(idFromText(documentId)))
        m_appState->permanentlyDeleteDocument(*document);
}

void SparksModel::onDocumentChanged(const QUuid& id)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(id) : nullptr;
    // A shown document that left the ideas space must leave the list too.
    if ((document && document->space == Space::ideas) || rowOf(id) >= 0)
        refresh();
}

void SparksModel::refresh()
{
    QList<Row> next;
    int total = 0;
    if (m_appState) {
        // The newest few without sorting them all: the same order as
        // AppState::sparks(), newest first, ties in list order.
        const QList<TovraDocument>& documents = m_appState->documents();
        QList<qsizetype> newest;
        const auto newer = [&documents](qsizetype a, qsizetype b) {
            if (documents[a].createdAt != documents[b].createdAt)
                return documents[a].createdAt > documents[b].createdAt;
            return a < b;
        };
        for (qsizetype i = 0; i < documents.size(); ++i) {
            if (documents[i].space != Space::ideas)
                continue;
            ++total;
            // Keeps the indices sorted, newest first. Creation times 10, 30, 20, 30, 40 give [0],
            // [1 0], [1 2 0], [1 3 2 0], then [4 1 3 2 0], from which the last is dropped.
            newest.insert(std::upper_bound(newest.begin(), newest.end(), i, newer), i);
            if (newest.size() > shownLimit)
                newest.removeLast();
        }
        for (const qsizetype i : std::as_const(newest))
            next.append({documents[i].id, cardText(documents[i])});
    }
    applyRows(next);
    setTotalCount(total);
}

void SparksModel::applyRows(const QList<Row>& next)
{
    // Taken first, since followRows() is handed m_rows itself to change.
    const int countBefore = count();
    // The text is the only role that changes in place.
    followRows(
        m_rows, next, [](const Row& row) { return row.id; },
        [](const Row& a, const Row& b) { return a.text == b.text; },
        [this](int row, const Row&, const Row&) { announceRoles(row, {TextRole}); });
    if (count() != countBefore)
        Q_EMIT countChanged();
}

int SparksModel::rowOf(const QUuid& id) const
{
    // A null id stands for no document, so it matches no row.
    if (id.isNull())
        return -1;
    for (int row = 0; row < count(); ++row) {
        if (m_rows[row].id == id)
            return row;
    }
    return -1;
}

void SparksModel::setTotalCount(int count)
{
    if (m_totalCount == count)
        return;
    m_totalCount = count;
    Q_EMIT totalCountChanged();
}
