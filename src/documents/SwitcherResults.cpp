// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SwitcherResults.h"

#include "IdText.h"

// Serves search results to a view as a flat list, cutting title and matched line into the text
// before, in and after the match. The pieces are cut on each request from the stored offsets. A
// new result list is merged in setResults(), which keeps the leading rows whose documents are
// unchanged, so a view need not rebuild them.
SwitcherResults::SwitcherResults(QObject* parent)
    : QAbstractListModel(parent)
{
}

int SwitcherResults::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so any valid parent has none.
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant SwitcherResults::data(const QModelIndex& index, int role) const
{
    // Also rejects rows out of range, which makes the lookup below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DocumentSearch::Result& result = m_results[index.row()];
    const QStringView line(result.line);
    switch (role) {
    case DocumentIdRole:
        return idText(result.documentId);
    case TitleRole:
        return result.title;
    case TitleBeforeMatchRole:
        // Without a title match the whole title goes here and the other two parts are empty. For
        // "Meeting notes" with a match at 8 of length 5, the parts are "Meeting ", "notes" and an
        // empty one.
        return result.titleMatchLength == 0
            ? result.title
            : QStringView(result.title).left(result.titleMatchStart).toString();
    case TitleMatchRole:
        return QStringView(result.title).mid(result.titleMatchStart, result.titleMatchLength).toString();
    case TitleAfterMatchRole:
        if (result.titleMatchLength == 0)
            return QString();
        return QStringView(result.title).mid(result.titleMatchStart + result.titleMatchLength).toString();
    case IsSparkRole:
        return result.isSpark;
    case BeforeMatchRole:
        return line.left(result.lineMatchStart).toString();
    case MatchRole:
        return line.mid(result.lineMatchStart, result.lineMatchLength).toString();
    case AfterMatchRole:
        return line.mid(result.lineMatchStart + result.lineMatchLength).toString();
    default:
        return {};
    }
}

QHash<int, QByteArray> SwitcherResults::roleNames() const
{
    return {
        {DocumentIdRole, "documentId"},
        {TitleRole, "title"},
        {TitleBeforeMatchRole, "titleBeforeMatch"},
        {TitleMatchRole, "titleMatch"},
        {TitleAfterMatchRole, "titleAfterMatch"},
        {IsSparkRole, "isSpark"},
        {BeforeMatchRole, "beforeMatch"},
        {MatchRole, "match"},
        {AfterMatchRole, "afterMatch"},
    };
}

void SwitcherResults::setResults(QList<DocumentSearch::Result> results)
{
    // Rows in the same place for the same document change in place; the rest of
    // the list is replaced by removing and inserting rows.
    const qsizetype common = std::min(m_results.size(), results.size());
    // Counts the leading rows with equal documents. From A, B, C to A, B, D, E it is 2: C is
    // removed, A and B are refreshed, and D and E go in as rows 2 and 3.
    qsizetype same = 0;
    while (same < common && m_results[same].documentId == results[same].documentId)
        ++same;
    if (m_results.size() > same) {
        // The last row is inclusive, and the call must come before the list shrinks.
        beginRemoveRows({}, int(same), int(m_results.size() - 1));
        m_results.resize(same);
        endRemoveRows();
    }
    // Copied, not moved, since the whole new list may still be taken over below.
    for (qsizetype i = 0; i < same; ++i)
        m_results[i] = results[i];
    if (same > 0)
        Q_EMIT dataChanged(index(0), index(int(same - 1)));
    if (results.size() > same) {
        beginInsertRows({}, int(same), int(results.size() - 1));
        // Replaces the kept rows too, but with the values they were just given, so only the rows
        // announced are new to the view.
        m_results = std::move(results);
        endInsertRows();
    }
}
