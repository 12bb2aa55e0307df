// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "FindMatches.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

// Find in the open document: the query, every match, and the current one ("3 of
// 12"). Matches follow edits while the bar is open: a change to the document finds
// them again (once per turn of the event loop, however many changes came), and the
// current match stays the one at or after where it was.
class FindInDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The document searched (upper-case id text).
    Q_PROPERTY(QString documentID READ documentID WRITE setDocumentID NOTIFY documentIDChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Whether the bar is open: only then are matches found and marked.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int count READ count NOTIFY matchesChanged)
    // 1-based; 0 when there is no match.
    Q_PROPERTY(int current READ current NOTIFY matchesChanged)
    Q_PROPERTY(QString currentBlockId READ currentBlockId NOTIFY matchesChanged)

public:
    explicit FindInDocument(QObject* parent = nullptr);

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] QString documentID() const;
    void setDocumentID(const QString& id);
    // Where the caret is (a position in that block's text; -1: its end): a new query
    // starts at the first match there or after it.
    Q_INVOKABLE void startFrom(const QString& blockId, int position);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString& query);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] int count() const { return int(m_matches.size()); }
    [[nodiscard]] int current() const { return m_current < 0 ? 0 : m_current + 1; }
    [[nodiscard]] QString currentBlockId() const;
    [[nodiscard]] const QList<FindMatches::Match>& matches() const { return m_matches; }
    [[nodiscard]] std::optional<FindMatches::Match> currentMatch() const;

    // The next (Return, F3) and previous (Shift+Return, Shift+F3) match, round the
    // end; each asks for it to be shown.
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Asks for the current match to be shown again (revealRequested).
    Q_INVOKABLE void revealCurrent();
    // The current match as {blockId, todoId, start, length}; empty when there is none.
    [[nodiscard]] Q_INVOKABLE QVariantMap currentMatchPlace() const;
    // Finds the matches now instead of at the next turn of the event loop.
    Q_INVOKABLE void refresh();

    // The matches in [from, from + length) of a text (todoId empty: the block's own),
    // for the marks of the field showing that stretch: a list of {start, length,
    // current}, start counted from `from`.
    [[nodiscard]] Q_INVOKABLE QVariantList marksIn(
        const QString& blockId, const QString& todoId, int from, int length) const;
    struct Mark {
        qsizetype start = 0;
        qsizetype length = 0;
        bool current = false;
    };
    [[nodiscard]] QList<Mark> marks(const FindMatches::Place& place, qsizetype from, qsizetype length) const;

Q_SIGNALS:
    void appStateChanged();
    void documentIDChanged();
    void queryChanged();
    void activeChanged();
    // The matches or the current one changed; marks are drawn again.
    void matchesChanged();
    // The current match is to be brought into view (and selected where it is).
    void revealRequested(const QString& blockId, const QString& todoId, int start, int length);

private:
    void schedule();
    void onDocumentChanged(const QUuid& id);
    void runScheduled();
    void update(bool fromQuery);
    // After typing in one block: its matches alone are found again.
    void updateBlock(const QUuid& blockId);
    // The stretch of m_matches that lies in that block.
    [[nodiscard]] std::pair<qsizetype, qsizetype> rangeOfBlock(const QUuid& blockId) const;
    void step(int by);

    QPointer<AppState> m_appState;
    QUuid m_documentId;
    QUuid m_startBlock;
    qsizetype m_startPosition = 0;
    QString m_query;
    bool m_active = false;
    bool m_scheduled = false;
    // What the scheduled update is to find again: everything, or these blocks.
    bool m_fullPending = false;
    QList<QUuid> m_dirtyBlocks;
    // Each block's index in the document, as of the last full update.
    QHash<QUuid, int> m_blockIndex;
    FindMatches m_finder;
    QList<FindMatches::Match> m_matches;
    qsizetype m_current = -1;
    QList<QMetaObject::Connection> m_connections;
};
