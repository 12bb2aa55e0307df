// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "DocumentSearchWorker.h"
#include "SwitcherResults.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// The quick switcher's state: the query, its results (searched off the GUI thread)
// and the row the keyboard is on. Opening a result opens its document and says
// where its match is, for the editor to put the caret there.
class Switcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(SwitcherResults* results READ results CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    // The results shown are those of the query typed (none is on its way).
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit Switcher(QObject* parent = nullptr);

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString& query);
    [[nodiscard]] SwitcherResults* results() { return &m_results; }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    [[nodiscard]] bool settled() const { return m_settled; }

    // Searches again (the documents may have changed since).
    Q_INVOKABLE void restart() { start(); }
    // Up (-1) and Down (1): the row the keyboard is on moves, within the rows.
    Q_INVOKABLE void move(int step);
    // Opens the result of that row (-1: the current one). False when there is none,
    // or its document is gone. The current row asked for while the query's results are
    // still on their way opens once they are in: what was typed wins over what showed.
    Q_INVOKABLE bool open(int row = -1);

Q_SIGNALS:
    void appStateChanged();
    void queryChanged();
    void currentIndexChanged();
    void settledChanged();
    // The opened document's editor is to put the caret at position in that text of
    // the block (todoId empty: the block's own text) and bring it into view.
    void opened(const QString& documentId, const QString& blockId, const QString& todoId, int position);

private:
    void start();
    void onFinished(const QString& query, const QList<DocumentSearch::Result>& results);
    void setSettled(bool settled);

    QPointer<AppState> m_appState;
    QString m_query;
    SwitcherResults m_results;
    int m_currentIndex = -1;
    bool m_settled = true;
    bool m_openWhenSettled = false;
    DocumentSearchWorker m_worker;
};
