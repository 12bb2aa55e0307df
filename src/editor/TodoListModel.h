// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyedListModel.h"

#include "TodoItem.h"

#include <QList>
#include <QQmlEngine>

// The items of one sticky card as rows, fed from the block's "todos" role: the
// items themselves, which QML only hands on. Like the block list, a new list is
// applied as minimal row changes, so editing one item's text leaves the other
// rows (and the focused field) alone.
class TodoListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<TodoItem> todos READ items WRITE setItems NOTIFY todosChanged)

public:
    enum Role { TodoIdRole = Qt::UserRole + 1, TextRole, DoneRole };
    Q_ENUM(Role)

    explicit TodoListModel(QObject* parent = nullptr);

    void setItems(const QList<TodoItem>& items);
    [[nodiscard]] const QList<TodoItem>& items() const { return m_items; }
    // The row of an item by its id text, or -1.
    [[nodiscard]] Q_INVOKABLE int rowOfId(const QString& todoId) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void todosChanged();

private:
    QList<TodoItem> m_items;
};
