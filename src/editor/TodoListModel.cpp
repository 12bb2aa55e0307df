// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TodoListModel.h"

#include "IdText.h"

// Keeps a card's items in m_items and shows them to a view as flat rows with three roles.
// setItems() is the one way in: it hands the old and new lists to followRows(), which reports
// whether anything changed. The reading methods all answer from m_items.
TodoListModel::TodoListModel(QObject* parent)
    : KeyedListModel(parent)
{
}

void TodoListModel::setItems(const QList<TodoItem>& items)
{
    // Items are matched by id, not by position. A new role needs its field both in the comparison
    // and in the pairs passed to announceDifferences().
    const bool changed = followRows(
        m_items, items, [](const TodoItem& item) { return item.id; },
        [](const TodoItem& a, const TodoItem& b) {
            return a.id == b.id && a.done == b.done && a.text == b.text;
        },
        [this](int row, const TodoItem& before, const TodoItem& after) {
            announceDifferences(row, before, after, std::pair {&TodoItem::text, int(TextRole)},
                std::pair {&TodoItem::done, int(DoneRole)});
        });
    if (changed)
        Q_EMIT todosChanged();
}

int TodoListModel::rowOfId(const QString& todoId) const
{
    const QUuid id = idFromText(todoId);
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items[row].id == id)
            return int(row);
    }
    return -1;
}

int TodoListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an item, and items have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant TodoListModel::data(const QModelIndex& index, int role) const
{
    // Refuses indexes of other models and rows out of range, which keeps the lookup below within
    // m_items.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TodoItem& item = m_items[index.row()];
    switch (role) {
    case TodoIdRole:
        return idText(item.id);
    case TextRole:
        return item.text;
    case DoneRole:
        return item.done;
    default:
        return {};
    }
}

QHash<int, QByteArray> TodoListModel::roleNames() const
{
    return {{TodoIdRole, "todoId"}, {TextRole, "text"}, {DoneRole, "done"}};
}
