// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyedListModel.h"

#include "AppState.h"

#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUuid>

// The newest sparks for the focus panel: the first four of AppState::sparks(),
// each with the text of its first block, and the total number of sparks. It
// follows AppState with the smallest row changes (never a reset), and leaves
// changes to other documents alone.
class SparksModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The spark of the last capture in this panel; its card is highlighted.
    Q_PROPERTY(
        QString lastCapturedID READ lastCapturedID WRITE setLastCapturedID NOTIFY lastCapturedIDChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Every spark, not only those shown.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)

public:
    static constexpr int shownLimit = 4;

    enum Role { DocumentIdRole = Qt::UserRole + 1, TextRole, IsNewRole };
    Q_ENUM(Role)

    explicit SparksModel(QObject* parent = nullptr);

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] QString lastCapturedID() const;
    void setLastCapturedID(const QString& id);
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] int totalCount() const { return m_totalCount; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The card's text (also when empty) replaces whatever the clipboard held.
    Q_INVOKABLE void copyText(const QString& documentId) const;
    Q_INVOKABLE void deleteSpark(const QString& documentId);

Q_SIGNALS:
    void appStateChanged();
    void lastCapturedIDChanged();
    void countChanged();
    void totalCountChanged();

private:
    struct Row {
        QUuid id;
        QString text;
    };

    void refresh();
    void onDocumentChanged(const QUuid& id);
    void applyRows(const QList<Row>& next);
    [[nodiscard]] int rowOf(const QUuid& id) const;
    void setTotalCount(int count);

    QPointer<AppState> m_appState;
    QList<Row> m_rows;
    QUuid m_lastCapturedID;
    int m_totalCount = 0;
};
