#pragma once

#include "TodoItem.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariantList>

// The items of one sticky card as rows, fed from the block's "todos" role. Like
// the block list, a new list is applied as minimal row changes, so editing one
// item's text leaves the other rows (and the focused field) alone.
class TodoListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // A list of maps with todoId, text and done, as BlockListModel hands it out.
    Q_PROPERTY(QVariantList todos READ todos WRITE setTodos NOTIFY todosChanged)

public:
    enum Role { TodoIdRole = Qt::UserRole + 1, TextRole, DoneRole };
    Q_ENUM(Role)

    explicit TodoListModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantList todos() const;
    void setTodos(const QVariantList& todos);
    void setItems(const QList<TodoItem>& items);
    [[nodiscard]] const QList<TodoItem>& items() const { return m_items; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void todosChanged();

private:
    QList<TodoItem> m_items;
};
