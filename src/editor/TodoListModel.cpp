#include "TodoListModel.h"

#include "IdText.h"
#include "KeyedListDiff.h"

TodoListModel::TodoListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void TodoListModel::setItems(const QList<TodoItem>& items)
{
    struct Sink {
        TodoListModel* model;
        bool any = false;
        void beginRemove(int first, int last)
        {
            model->beginRemoveRows({}, first, last);
            any = true;
        }
        void endRemove() { model->endRemoveRows(); }
        void beginInsert(int first, int last)
        {
            model->beginInsertRows({}, first, last);
            any = true;
        }
        void endInsert() { model->endInsertRows(); }
        void beginMove(int from, int destination)
        {
            model->beginMoveRows({}, from, from, {}, destination);
            any = true;
        }
        void endMove() { model->endMoveRows(); }
        void changed(int row, const TodoItem& before, const TodoItem& after)
        {
            QList<int> roles;
            if (before.text != after.text)
                roles.append(TextRole);
            if (before.done != after.done)
                roles.append(DoneRole);
            // One signal per role, as in BlockListModel.
            const QModelIndex index = model->index(row);
            for (int role : std::as_const(roles))
                Q_EMIT model->dataChanged(index, index, { role });
            any = true;
        }
    };
    Sink sink { this };
    applyKeyedDiff(
        m_items, items, [](const TodoItem& item) { return item.id; },
        [](const TodoItem& a, const TodoItem& b) { return a.id == b.id && a.done == b.done && a.text == b.text; },
        sink);
    if (sink.any)
        Q_EMIT todosChanged();
}

int TodoListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant TodoListModel::data(const QModelIndex& index, int role) const
{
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
    return { { TodoIdRole, "todoId" }, { TextRole, "text" }, { DoneRole, "done" } };
}
