// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyedListModel.h"

#include "AppState.h"
#include "TaskList.h"

#include <QPointer>
#include <QQmlEngine>

// Every checklist item of every checklist card, grouped by document: a title row
// for each document that has items, then its items. It follows every change of the
// documents with the fewest row changes, never a reset, and leaves the rows alone
// when a change touched no checklist (plain typing, say).
class TaskListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tasks panel")
    // Items not yet done.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)

public:
    enum Role {
        IsTitleRole = Qt::UserRole + 1,
        DocumentIdRole,
        BlockIdRole,
        ItemIdRole,
        // The upper-cased title on a title row; the item's text, or "..." when empty.
        TextRole,
        DoneRole,
    };
    Q_ENUM(Role)

    explicit TaskListModel(AppState* appState, QObject* parent = nullptr);

    [[nodiscard]] int pendingCount() const { return m_pendingCount; }
    [[nodiscard]] bool isEmpty() const { return m_rows.isEmpty(); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The edits of a row's buttons, on the stored document; an item or block that
    // is gone by now leaves the store alone (delete stores the unchanged document
    // when only the item is gone).
    Q_INVOKABLE void toggleTodo(const QString& documentId, const QString& blockId, const QString& itemId);
    Q_INVOKABLE void deleteTodo(const QString& documentId, const QString& blockId, const QString& itemId);

Q_SIGNALS:
    void pendingCountChanged();
    void isEmptyChanged();

private:
    struct Row {
        QUuid documentId;
        QUuid blockId; // null on a title row
        QUuid itemId;
        // Tells apart items that share an id in one block of a damaged store.
        int occurrence = 0;
        QString text;
        bool done = false;

        [[nodiscard]] bool isTitle() const { return blockId.isNull(); }
    };
    struct Key {
        QUuid documentId, blockId, itemId;
        int occurrence;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.documentId, key.blockId, key.itemId, key.occurrence);
        }
    };

    [[nodiscard]] static QList<Row> rowsOf(const TovraDocument& document);
    [[nodiscard]] QList<Row> allRows() const;
    void onDocumentChanged(const QUuid& id);
    void refresh();
    void applyRows(const QList<Row>& next);
    void updateCounts();

    QPointer<AppState> m_appState;
    QList<Row> m_rows;
    int m_pendingCount = 0;
    bool m_wasEmpty = true;
};
