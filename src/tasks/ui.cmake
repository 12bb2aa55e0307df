# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tasks panel's part of the QML module (paths relative to src/). Other folders
# use only TasksPanelView, TasksPanelToggleButton and TasksPanelShown.
list(APPEND TOVRA_UI_SOURCES
    tasks/TaskList.cpp tasks/TaskList.h
    tasks/TaskListModel.cpp tasks/TaskListModel.h
    tasks/TaskStreak.cpp tasks/TaskStreak.h
    tasks/TasksPanelController.cpp tasks/TasksPanelController.h
    tasks/TasksPanelShown.cpp tasks/TasksPanelShown.h
    tasks/WordTally.cpp tasks/WordTally.h
)
list(APPEND TOVRA_QML_FILES
    tasks/CalendarCard.qml
    tasks/DailyGoalCard.qml
    tasks/OpenDocumentChip.qml
    tasks/StreakCard.qml
    tasks/TaskRow.qml
    tasks/TasksCard.qml
    tasks/TasksPanelToggleButton.qml
    tasks/TasksPanelView.qml
    tasks/TimeCard.qml
)
