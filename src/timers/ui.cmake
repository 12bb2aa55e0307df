# The tray item, its flame and the focus panel's window (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    timers/FlameIconCache.cpp timers/FlameIconCache.h
    timers/FocusPanelPlacement.cpp timers/FocusPanelPlacement.h
    timers/NativeTimerLabel.cpp timers/NativeTimerLabel.h
    timers/TimerLabelWindow.cpp timers/TimerLabelWindow.h
    timers/TrayFlameOpacity.cpp timers/TrayFlameOpacity.h
    timers/TrayItem.cpp timers/TrayItem.h
)
list(APPEND TOVRA_QML_FILES
    timers/FocusPanelWindow.qml
    timers/MenuBarTimerLabel.qml
)
