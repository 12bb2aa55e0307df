// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FindInDocument.h"

#include "AppState.h"
#include "IdText.h"

#include <QUuid>

#include <limits>

namespace {

// Keeps the list of matches in one document, and which of them is current, in step with the query
// and with edits. A new query, document or active state goes straight to update(), which searches
// everything. Edits are collected by schedule() and handled in one queued runScheduled(), which
// either calls update() or, when just the content of known blocks changed, updateBlock() for each.
// All of this relies on m_matches being in document order and on m_blockIndex matching it, since
// rangeOfBlock() finds a block's matches by binary search.
QUuid uuidOf(const QString& text)
{
    return text.isEmpty() ? QUuid() : QUuid::fromString(text);
}

} // namespace

FindInDocument::FindInDocument(QObject* parent)
    : QObject(parent)
{
}

void FindInDocument::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    // The old state's signals are cut before the pointer changes, or a change there would still
    // schedule a search here.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_appState = appState;
    if (m_appState) {
        m_connections.append(
            connect(m_appState, &AppState::documentChanged, this, &FindInDocument::onDocumentChanged));
        m_connections.append(connect(m_appState, &AppState::documentRemoved, this, [this](const QUuid& id) {
            if (id == m_documentId)
                schedule();
        }));
        m_connections.append(connect(m_appState, &AppState::documentsChanged, this, [this] { schedule(); }));
    }
    Q_EMIT appStateChanged();
    update(true);
}

QString FindInDocument::documentID() const
{
    return idTextOrEmpty(m_documentId);
}

void FindInDocument::setDocumentID(const QString& id)
{
    const QUuid uuid = uuidOf(id);
    if (m_documentId == uuid)
        return;
    m_documentId = uuid;
    Q_EMIT documentIDChanged();
    update(true);
}

void FindInDocument::startFrom(const QString& blockId, int position)
{
    m_startBlock = uuidOf(blockId);
    // No match starts at or after the largest position, so a negative position makes the search
    // for the first match go on to the blocks after this one. The values are used at the next
    // update from a query.
    m_startPosition = position < 0 ? std::numeric_limits<qsizetype>::max() : position;
}

void FindInDocument::setQuery(const QString& query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    update(true);
}

void FindInDocument::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // The folded texts are let go with the bar: a long document's are megabytes.
    if (!m_active)
        m_finder = FindMatches();
    Q_EMIT activeChanged();
    update(true);
}

QString FindInDocument::currentBlockId() const
{
    const std::optional<FindMatches::Match> match = currentMatch();
    return match ? idText(match->place.blockId) : QString();
}

std::optional<FindMatches::Match> FindInDocument::currentMatch() const
{
    if (m_current < 0 || m_current >= m_matches.size())
        return std::nullopt;
    return m_matches[m_current];
}

void FindInDocument::next()
{
    step(1);
}

void FindInDocument::previous()
{
    step(-1);
}

void FindInDocument::step(int by)
{
    // Pending edits are applied first, so that the step is taken over matches that fit the text as
    // it is now.
    refresh();
    if (m_matches.isEmpty())
        return;
    const qsizetype count = m_matches.size();
    // Adding count keeps the sum from going negative: with 5 matches, going back from 0 gives 4,
    // and going on from 4 gives 0. With no current match, next lands on 0 and previous on the
    // last.
    m_current = ((m_current < 0 ? (by > 0 ? -1 : 0) : m_current) + by + count) % count;
    Q_EMIT matchesChanged();
    revealCurrent();
}

void FindInDocument::revealCurrent()
{
    const std::optional<FindMatches::Match> match = currentMatch();
    if (match)
        Q_EMIT revealRequested(idText(match->place.blockId), idTextOrEmpty(match->place.todoId),
            int(match->start), int(match->length));
}

QVariantMap FindInDocument::currentMatchPlace() const
{
    const std::optional<FindMatches::Match> match = currentMatch();
    if (!match)
        return {};
    return {{QStringLiteral("blockId"), idText(match->place.blockId)},
        {QStringLiteral("todoId"), idTextOrEmpty(match->place.todoId)},
        {QStringLiteral("start"), int(match->start)}, {QStringLiteral("length"), int(match->length)}};
}

void FindInDocument::refresh()
{
    // This clears m_scheduled, so the call still waiting in the event loop finds nothing to do.
    if (m_scheduled)
        runScheduled();
}

void FindInDocument::onDocumentChanged(const QUuid& id)
{
    if (!m_active || id != m_documentId || !m_appState)
        return;
    const std::optional<int> only = m_appState->contentOnlyChange(id);
    const TovraDocument* document = m_appState->documentById(id);
    // The short way is taken only while no full search is pending and the block still has the
    // index recorded for it; otherwise the recorded order can't be relied on and everything is
    // searched.
    if (only && document && !m_fullPending && *only < document->blocks.size()) {
        const QUuid blockId = document->blocks[*only].id;
        if (m_blockIndex.value(blockId, -1) == *only) {
            if (!m_dirtyBlocks.contains(blockId))
                m_dirtyBlocks.append(blockId);
            // The block has to be in m_dirtyBlocks before this call, because schedule() takes an
            // empty list to mean a full search.
            schedule();
            return;
        }
    }
    m_fullPending = true;
    schedule();
}

void FindInDocument::schedule()
{
    if (!m_active)
        return;
    if (m_dirtyBlocks.isEmpty())
        m_fullPending = true;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_scheduled)
                runScheduled();
        },
        Qt::QueuedConnection);
}

void FindInDocument::runScheduled()
{
    // A full search covers the dirty blocks too, and update() clears their list.
    if (m_fullPending) {
        update(false);
        return;
    }
    m_scheduled = false;
    // The list is taken out before the loop because updateBlock() may fall back to update(), which
    // clears m_dirtyBlocks.
    const QList<QUuid> dirty = std::exchange(m_dirtyBlocks, {});
    for (const QUuid& blockId : dirty)
        updateBlock(blockId);
}

void FindInDocument::updateBlock(const QUuid& blockId)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(m_documentId) : nullptr;
    const int blockIndex = m_blockIndex.value(blockId, -1);
    // If the block is gone or has moved since the last full search, its stretch in m_matches can't
    // be trusted, so everything is searched again.
    if (!document || blockIndex < 0 || blockIndex >= document->blocks.size()
        || document->blocks[blockIndex].id != blockId) {
        update(false);
        return;
    }
    // The block's matches sit together, after those of the blocks before it.
    const auto [from, removed] = rangeOfBlock(blockId);
    const QList<FindMatches::Match> found
        = m_finder.findAfterEdit(document->blocks[blockIndex], m_query, m_matches.mid(from, removed));
    const auto first = m_matches.cbegin() + from;
    // Both lengths are compared as well, so a match added or lost counts as a change. When nothing
    // differs, no signal is sent and no marks are redrawn.
    if (std::equal(first, first + removed, found.cbegin(), found.cend()))
        return;

    // Copied before the list is altered, since m_current would then point at a different match.
    const std::optional<FindMatches::Match> was = currentMatch();
    if (found.size() == removed) {
        std::copy(found.cbegin(), found.cend(), m_matches.begin() + from);
    } else {
        m_matches.remove(from, removed);
        m_matches.insert(from, found.size(), FindMatches::Match {});
        std::copy(found.cbegin(), found.cend(), m_matches.begin() + from);
    }
    // The current match lies in a later block and just shifts: with from 2, 3 matches removed and
    // 1 found, index 6 becomes 4.
    if (was && m_current >= from + removed) {
        m_current += found.size() - removed;
    } else if (was && m_current >= from) {
        // The current match was in this block: the one at or after its place now.
        m_current = from + found.size();
        for (qsizetype i = 0; i < found.size(); ++i) {
            if (found[i].start >= was->start) {
                m_current = from + i;
                break;
            }
        }
        // Nothing is left at or after the old place, in this block or a later one: go round to the
        // first match, or to none.
        if (m_current >= m_matches.size())
            m_current = m_matches.isEmpty() ? -1 : 0;
    }
    if (m_current < 0 && !m_matches.isEmpty())
        m_current = 0;
    Q_EMIT matchesChanged();
}

std::pair<qsizetype, qsizetype> FindInDocument::rangeOfBlock(const QUuid& blockId) const
{
    // An unknown block gets -1, which sorts before every real index, so its stretch comes out
    // empty.
    const int blockIndex = m_blockIndex.value(blockId, -1);
    const auto first = std::lower_bound(
        m_matches.cbegin(), m_matches.cend(), blockIndex, [this](const FindMatches::Match& match, int index) {
            return m_blockIndex.value(match.place.blockId, -1) < index;
        });
    const auto last = std::upper_bound(
        first, m_matches.cend(), blockIndex, [this](int index, const FindMatches::Match& match) {
            return index < m_blockIndex.value(match.place.blockId, -1);
        });
    return {first - m_matches.cbegin(), last - first};
}

void FindInDocument::update(bool fromQuery)
{
    // Whatever was pending is covered by this search, so a queued call that arrives later does
    // nothing.
    m_scheduled = false;
    m_fullPending = false;
    m_dirtyBlocks.clear();
    const std::optional<FindMatches::Match> was = currentMatch();
    QList<FindMatches::Match> matches;
    const TovraDocument* document = m_appState ? m_appState->documentById(m_documentId) : nullptr;
    if (m_active && document)
        matches = m_finder.find(*document, m_query);
    // Rebuilt before the early return below: blocks can move or be added while the matches stay
    // equal, and the later look-ups need the new indexes.
    m_blockIndex.clear();
    if (m_active && document) {
        for (int i = 0; i < document->blocks.size(); ++i)
            m_blockIndex.insert(document->blocks[i].id, i);
    }
    // A new query goes on even with equal matches, because the current one may have to move to the
    // caret.
    if (!fromQuery && matches == m_matches)
        return;

    // The current match: after an edit, the one at or after where it was; for a new
    // query, the first in or after the block holding the caret; else the first.
    qsizetype current = matches.isEmpty() ? -1 : 0;
    if (document && !matches.isEmpty()) {
        const bool followEdit = was && !fromQuery;
        const QUuid fromBlock = followEdit ? was->place.blockId : m_startBlock;
        int fromIndex = fromBlock.isNull() ? -1 : document->indexOfBlock(fromBlock);
        bool fromGone = false;
        // m_matches still holds the old matches here while m_blockIndex is already the new one,
        // which is how a surviving block is recognised.
        if (followEdit && fromIndex < 0) {
            // The current match's block is gone: the first block after it that is
            // still there and had a match.
            for (qsizetype i = m_current + 1; i < m_matches.size() && fromIndex < 0; ++i)
                fromIndex = m_blockIndex.value(m_matches[i].place.blockId, -1);
            fromGone = true;
        }
        if (fromIndex >= 0) {
            const QHash<QUuid, int>& blockIndex = m_blockIndex;
            const auto firstWhere = [&](auto&& wanted) -> qsizetype {
                for (qsizetype i = 0; i < matches.size(); ++i) {
                    if (wanted(matches[i], blockIndex.value(matches[i].place.blockId, -1)))
                        return i;
                }
                return -1;
            };
            qsizetype found = -1;
            // After an edit, the search stays in the same text, at or after the old start. For a
            // new query it looks in the block's own text from the caret on: with the caret at 12
            // and matches at 3 and 15, it takes 15.
            if (followEdit)
                found = firstWhere([&](const FindMatches::Match& match, int) {
                    return match.place == was->place && match.start >= was->start;
                });
            else
                found = firstWhere([&](const FindMatches::Match& match, int index) {
                    return index == fromIndex && match.place.todoId.isNull()
                        && match.start >= m_startPosition;
                });
            if (found < 0)
                found = firstWhere([&](const FindMatches::Match&, int index) {
                    // When the old block is gone, fromIndex is already a block after it, so that
                    // block's own matches count; otherwise the search moves on to later blocks.
                    return fromGone ? index >= fromIndex : index > fromIndex;
                });
            // If nothing follows, current keeps its default, the first match.
            if (found >= 0)
                current = found;
        }
    }
    m_matches = std::move(matches);
    m_current = current;
    Q_EMIT matchesChanged();
}

QList<FindInDocument::Mark> FindInDocument::marks(
    const FindMatches::Place& place, qsizetype from, qsizetype length) const
{
    QList<Mark> result;
    // Searching the whole list for every field drawn would be slow in a long document; the binary
    // search narrows it to one block.
    const auto [first, count] = rangeOfBlock(place.blockId);
    if (count == 0)
        return result;
    // A checklist's items share their block's stretch: those of this item.
    auto begin = m_matches.cbegin() + first;
    auto end = begin + count;
    // Matches of one place sit together, so if the first and last both belong to it, the whole
    // stretch does and no scan is needed.
    if (begin->place != place || (end - 1)->place != place) {
        begin
            = std::find_if(begin, end, [&](const FindMatches::Match& match) { return match.place == place; });
        end = std::find_if(begin, end, [&](const FindMatches::Match& match) { return match.place != place; });
    }
    // The first match that ends after `from`.
    auto it = std::lower_bound(begin, end, from,
        [](const FindMatches::Match& match, qsizetype at) { return match.start + match.length <= at; });
    for (; it != end && it->start < from + length; ++it) {
        // The match is clipped to the stretch shown. For from 10 and length 10, a match at 8 of
        // length 4 gives start 0, length 2; one at 6 of length 4 ends at 10 and was skipped.
        const qsizetype start = std::max(it->start, from);
        const qsizetype stop = std::min(it->start + it->length, from + length);
        // The index is counted in the whole list, as m_current is, so a current match cut across
        // two stretches is marked as current in both.
        result.append({start - from, stop - start, (it - m_matches.cbegin()) == m_current});
    }
    return result;
}

QVariantList FindInDocument::marksIn(
    const QString& blockId, const QString& todoId, int from, int length) const
{
    QVariantList list;
    for (const Mark& mark : marks({uuidOf(blockId), uuidOf(todoId)}, from, length))
        list.append(QVariantMap {{QStringLiteral("start"), int(mark.start)},
            {QStringLiteral("length"), int(mark.length)}, {QStringLiteral("current"), mark.current}});
    return list;
}
