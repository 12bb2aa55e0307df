// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyedListDiff.h"

#include <QAbstractListModel>

#include <utility>

// A list model whose rows follow a new list of keyed items with the smallest usual
// set of row signals (KeyedListDiff.h), never a reset.
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // The row signals of a diff, for KeyedListDiff.h.
    template <typename T, typename Changed> struct RowSink {
        KeyedListModel* model;
        Changed& onChanged;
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
        void changed(int row, const T& before, const T& after)
        {
            onChanged(row, before, after);
            any = true;
        }
    };

    // Brings rows to next. changed(row, before, after) is called for each row that
    // stayed but differs, once rows holds the new list. True when any row was
    // removed, inserted, moved or changed.
    template <typename T, typename KeyOf, typename Same, typename Changed>
    bool followRows(QList<T>& rows, const QList<T>& next, KeyOf keyOf, Same same, Changed changed)
    {
        RowSink<T, Changed> sink {this, changed};
        applyKeyedDiff(rows, next, keyOf, same, sink);
        return sink.any;
    }

    // The same for a change of one run: rows [first, first + count) give way to next's
    // [first, first + nextCount) (applyKeyedRun); the caller knows the rest is unchanged.
    template <typename T, typename KeyOf, typename Same, typename Changed>
    bool followRun(QList<T>& rows, qsizetype first, qsizetype count, const QList<T>& next,
        qsizetype nextCount, KeyOf keyOf, Same same, Changed changed)
    {
        RowSink<T, Changed> sink {this, changed};
        applyKeyedRun(rows, first, count, next, nextCount, keyOf, same, sink);
        return sink.any;
    }

    // Announces, for each (member, role) pair, the role whose member differs between
    // the two versions of a row.
    template <typename T, typename... Members>
    void announceDifferences(int row, const T& before, const T& after, std::pair<Members T::*, int>... fields)
    {
        QList<int> roles;
        ((before.*fields.first != after.*fields.first ? roles.append(fields.second) : void()), ...);
        announceRoles(row, roles);
    }

    // One signal per role: Qt Quick 6.4 updates a delegate's required properties only
    // for the first role of a signal that names several.
    void announceRoles(int row, std::initializer_list<int> roles) { announceRoles(row, QList<int>(roles)); }
    void announceRoles(int row, const QList<int>& roles)
    {
        const QModelIndex at = index(row);
        for (const int role : roles)
            Q_EMIT dataChanged(at, at, {role});
    }
};
