// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QSet>

// Brings a list model's rows to a new list of keyed items with the smallest usual
// set of row signals: removals, grouped inserts, single-row moves and per-row
// changes. A model calls it from a member function and supplies the sink, whose
// callbacks wrap the model's protected begin/end calls:
//   beginRemove(first, last), endRemove(), beginInsert(first, last), endInsert(),
//   beginMove(from, destination), endMove()   (destination as in beginMoveRows),
//   changed(row, oldItem, newItem)            (called after the rows hold the new list).
// The rows stay a list of their own (never the same buffer as next), so whoever
// owns next can later change it in place without copying it; their items share
// next's strings, so the next diff still compares cheaply.
template <typename T, typename KeyOf, typename Same, typename Sink>
void applyKeyedDiff(QList<T>& rows, const QList<T>& next, KeyOf keyOf, Same same, Sink& sink)
{
    using Key = decltype(keyOf(next.first()));

    bool aligned = rows.size() == next.size();
    for (qsizetype i = 0; aligned && i < rows.size(); ++i)
        aligned = keyOf(rows[i]) == keyOf(next[i]);

    if (!aligned) {
        // The usual change, one run of rows inserted or removed (a split, a new
        // block, a deletion), is found by trimming the common ends.
        qsizetype prefix = 0;
        while (prefix < rows.size() && prefix < next.size() && keyOf(rows[prefix]) == keyOf(next[prefix]))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < rows.size() - prefix && suffix < next.size() - prefix
            && keyOf(rows[rows.size() - 1 - suffix]) == keyOf(next[next.size() - 1 - suffix]))
            ++suffix;
        const qsizetype oldMiddle = rows.size() - prefix - suffix;
        const qsizetype newMiddle = next.size() - prefix - suffix;
        if (oldMiddle == 0) {
            sink.beginInsert(int(prefix), int(prefix + newMiddle - 1));
            rows.insert(prefix, newMiddle, T());
            for (qsizetype k = 0; k < newMiddle; ++k)
                rows[prefix + k] = next[prefix + k];
            sink.endInsert();
            aligned = true;
        } else if (newMiddle == 0) {
            sink.beginRemove(int(prefix), int(prefix + oldMiddle - 1));
            rows.remove(prefix, oldMiddle);
            sink.endRemove();
            aligned = true;
        }
    }

    if (!aligned) {
        QSet<Key> nextKeys;
        nextKeys.reserve(next.size());
        for (const T& item : next)
            nextKeys.insert(keyOf(item));

        // Removals, as contiguous runs from the end so indices stay valid.
        for (qsizetype i = rows.size() - 1; i >= 0;) {
            if (nextKeys.contains(keyOf(rows[i]))) {
                --i;
                continue;
            }
            qsizetype first = i;
            while (first > 0 && !nextKeys.contains(keyOf(rows[first - 1])))
                --first;
            sink.beginRemove(int(first), int(i));
            rows.remove(first, i - first + 1);
            sink.endRemove();
            i = first - 1;
        }

        // Inserts: each run of new items goes right after its predecessor in next.
        QSet<Key> present;
        present.reserve(rows.size());
        for (const T& item : std::as_const(rows))
            present.insert(keyOf(item));
        // Row of each key, rebuilt only after a run of inserts has shifted rows.
        QHash<Key, qsizetype> rowOf;
        auto rebuildRowOf = [&] {
            rowOf.clear();
            rowOf.reserve(rows.size());
            for (qsizetype r = 0; r < rows.size(); ++r)
                rowOf.insert(keyOf(rows[r]), r);
        };
        rebuildRowOf();
        qsizetype predecessorRow = -1; // row of next[j - 1], or -1 before the first item
        for (qsizetype j = 0; j < next.size();) {
            if (present.contains(keyOf(next[j]))) {
                predecessorRow = rowOf.value(keyOf(next[j]));
                ++j;
                continue;
            }
            qsizetype end = j;
            while (end < next.size() && !present.contains(keyOf(next[end])))
                ++end;
            const qsizetype at = predecessorRow + 1;
            sink.beginInsert(int(at), int(at + (end - j) - 1));
            rows.insert(at, end - j, T());
            for (qsizetype k = j; k < end; ++k) {
                rows[at + (k - j)] = next[k];
                present.insert(keyOf(next[k]));
            }
            sink.endInsert();
            rebuildRowOf();
            predecessorRow = at + (end - j) - 1;
            j = end;
        }

        // Moves: fix each position in turn, taking one row out of the way or
        // bringing the wanted one up, whichever is the single move that fits.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (keyOf(rows[i]) == keyOf(next[i]))
                continue;
            if (i + 1 < rows.size() && keyOf(rows[i + 1]) == keyOf(next[i])) {
                const Key key = keyOf(rows[i]);
                qsizetype target = i + 1;
                while (target < next.size() && keyOf(next[target]) != key)
                    ++target;
                sink.beginMove(int(i), int(target + 1));
                rows.move(i, target);
                sink.endMove();
            } else {
                const Key key = keyOf(next[i]);
                qsizetype from = i + 1;
                while (from < rows.size() && keyOf(rows[from]) != key)
                    ++from;
                sink.beginMove(int(from), int(i));
                rows.move(from, i);
                sink.endMove();
            }
        }
    }

    QList<std::pair<qsizetype, T>> changed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!same(std::as_const(rows)[i], next[i])) {
            changed.append({i, std::as_const(rows)[i]});
            rows[i] = next[i];
        }
    }
    for (const auto& [row, before] : std::as_const(changed))
        sink.changed(int(row), before, std::as_const(rows)[row]);
}

// The same for a change known to touch one run of rows: rows [first, first + count)
// give way to next's [first, first + nextCount), and every row before and after the
// run is the same item in next, where it was. Only the run is compared: rows it keeps
// at either end change in place, the rest of it is removed and next's are inserted.
template <typename T, typename KeyOf, typename Same, typename Sink>
void applyKeyedRun(QList<T>& rows, qsizetype first, qsizetype count, const QList<T>& next,
    qsizetype nextCount, KeyOf keyOf, Same same, Sink& sink)
{
    qsizetype prefix = 0;
    while (prefix < count && prefix < nextCount && keyOf(rows[first + prefix]) == keyOf(next[first + prefix]))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < count - prefix && suffix < nextCount - prefix
        && keyOf(rows[first + count - 1 - suffix]) == keyOf(next[first + nextCount - 1 - suffix]))
        ++suffix;
    const qsizetype at = first + prefix;
    const qsizetype oldMiddle = count - prefix - suffix;
    const qsizetype newMiddle = nextCount - prefix - suffix;
    if (oldMiddle > 0) {
        sink.beginRemove(int(at), int(at + oldMiddle - 1));
        rows.remove(at, oldMiddle);
        sink.endRemove();
    }
    if (newMiddle > 0) {
        sink.beginInsert(int(at), int(at + newMiddle - 1));
        rows.insert(at, newMiddle, T());
        for (qsizetype k = 0; k < newMiddle; ++k)
            rows[at + k] = next[at + k];
        sink.endInsert();
    }

    QList<std::pair<qsizetype, T>> changed;
    for (qsizetype i = first; i < first + nextCount; ++i) {
        if (!same(std::as_const(rows)[i], next[i])) {
            changed.append({i, std::as_const(rows)[i]});
            rows[i] = next[i];
        }
    }
    for (const auto& [row, before] : std::as_const(changed))
        sink.changed(int(row), before, std::as_const(rows)[row]);
}
