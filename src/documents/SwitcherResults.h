// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentSearch.h"

#include <QAbstractListModel>
#include <QQmlEngine>

// The quick switcher's results as rows: title, the line that matched split around
// its match (so the view marks it without markup), and where the match is.
class SwitcherResults : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by Switcher")

public:
    enum Role {
        DocumentIdRole = Qt::UserRole + 1,
        TitleRole,
        TitleBeforeMatchRole,
        TitleMatchRole,
        TitleAfterMatchRole,
        IsSparkRole,
        BeforeMatchRole,
        MatchRole,
        AfterMatchRole,
    };

    explicit SwitcherResults(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<DocumentSearch::Result>& results() const { return m_results; }
    // The rows of a new query: the rows both lists hold keep their place and change
    // their data, the others are removed or inserted.
    void setResults(QList<DocumentSearch::Result> results);

private:
    QList<DocumentSearch::Result> m_results;
};
