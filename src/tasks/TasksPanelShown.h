// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

class AppState;

// Whether the editor shows the tasks panel beside it: the chip toggles it, the
// editor's slot follows it. The panel belongs to the work space, so it exists only
// there. One per AppState (a child of it), hidden at every start.
class TasksPanelShown : public QObject {
    Q_OBJECT
    // What the user asked for with the chip.
    Q_PROPERTY(bool showTasksPanel READ showTasksPanel WRITE setShowTasksPanel NOTIFY showTasksPanelChanged)
    // The tasks panel belongs to the work space: its toggle and the panel exist only there.
    Q_PROPERTY(bool canShowTasksPanel READ canShowTasksPanel CONSTANT)
    // Whether the editor shows the tasks panel now.
    Q_PROPERTY(bool isTasksPanelShown READ isTasksPanelShown NOTIFY showTasksPanelChanged)

public:
    [[nodiscard]] static TasksPanelShown* of(AppState* state);

    [[nodiscard]] bool showTasksPanel() const { return m_showTasksPanel; }
    void setShowTasksPanel(bool show);
    [[nodiscard]] bool canShowTasksPanel() const;
    [[nodiscard]] bool isTasksPanelShown() const { return m_showTasksPanel && canShowTasksPanel(); }

Q_SIGNALS:
    void showTasksPanelChanged();

private:
    explicit TasksPanelShown(AppState* state);

    QPointer<AppState> m_state;
    bool m_showTasksPanel = false;
};
