# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The focus timer's surface: the tray item and its flame, the label in the main
# window, the focus panel's window and its views, spark capture and the sparks list
# (paths relative to src/). Other folders use only MenuBarTimerLabel and FlameNavButton.
list(APPEND TOVRA_UI_SOURCES
    focus/FlameIconCache.cpp focus/FlameIconCache.h
    focus/FocusLogging.cpp focus/FocusLogging.h
    focus/FocusPanelHost.cpp focus/FocusPanelHost.h
    focus/FocusPanelPlacement.cpp focus/FocusPanelPlacement.h
    focus/NativeTimerLabel.cpp focus/NativeTimerLabel.h
    focus/SceneReadback.cpp focus/SceneReadback.h
    focus/SparkCapture.cpp focus/SparkCapture.h
    focus/SpokenTimeLeft.cpp focus/SpokenTimeLeft.h
    focus/SparksModel.cpp focus/SparksModel.h
    focus/TimerLabelWindow.cpp focus/TimerLabelWindow.h
    focus/TrayFlameOpacity.cpp focus/TrayFlameOpacity.h
    focus/TrayItem.cpp focus/TrayItem.h
)
list(APPEND TOVRA_QML_FILES
    focus/FlameNavButton.qml
    focus/FocusControlButton.qml
    focus/FocusPanelDivider.qml
    focus/FocusPanelPopup.qml
    focus/FocusPanelScroller.qml
    focus/FocusPanelWindow.qml
    focus/FocusRing.qml
    focus/MenuBarTimerLabel.qml
    focus/PomodoroView.qml
    focus/SparkCard.qml
    focus/SparkContextMenu.qml
    focus/SparkSubmitButton.qml
)
