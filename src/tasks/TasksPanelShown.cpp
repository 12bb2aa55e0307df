// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TasksPanelShown.h"

#include "AppState.h"

// Keeps the panel's shown flag in a child of the AppState, so of() makes the object on the first
// call and finds the same one later. Whether the panel can show is read from the state's current
// space.
TasksPanelShown* TasksPanelShown::of(AppState* state)
{
    if (!state)
        return nullptr;
    if (auto* existing = state->findChild<TasksPanelShown*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TasksPanelShown(state);
}

TasksPanelShown::TasksPanelShown(AppState* state)
    : QObject(state)
    , m_state(state)
{
}

void TasksPanelShown::setShowTasksPanel(bool show)
{
    if (m_showTasksPanel == show)
        return;
    m_showTasksPanel = show;
    Q_EMIT showTasksPanelChanged();
}

bool TasksPanelShown::canShowTasksPanel() const
{
    // The null test covers a state that is already destroyed, since QPointer clears itself.
    return m_state && m_state->currentSpace() == Space::work;
}
