# The shell's part of the QML module (paths relative to src/): the application root,
# the main window and the visual kit every feature's views use (palette, springs, icons,
# chips, cards, shadows, rolling digits).
list(APPEND TOVRA_UI_SOURCES
    shell/AppActions.cpp shell/AppActions.h
    shell/AppEnvironment.cpp shell/AppEnvironment.h
    shell/AppLook.cpp shell/AppLook.h
    shell/DarkPalette.cpp shell/DarkPalette.h
    shell/FlameMotion.cpp shell/FlameMotion.h
    shell/FirstFrameGate.cpp shell/FirstFrameGate.h
    shell/FocusInView.cpp shell/FocusInView.h
    shell/FontWarmUp.cpp shell/FontWarmUp.h
    shell/GraphicsWarmUp.cpp shell/GraphicsWarmUp.h
    shell/Icons.cpp shell/Icons.h
    shell/InstanceFolder.cpp shell/InstanceFolder.h
    shell/KeyboardRegions.cpp shell/KeyboardRegions.h
    shell/Services.cpp shell/Services.h
    shell/ShellLogging.cpp shell/ShellLogging.h
    shell/SpringCurve.cpp shell/SpringCurve.h
    shell/TestLines.cpp shell/TestLines.h
    shell/TovraAnimation.cpp shell/TovraAnimation.h
    shell/QuitOnSignal.cpp shell/QuitOnSignal.h
    shell/ReexposeFilter.cpp shell/ReexposeFilter.h
    shell/SingleInstance.cpp shell/SingleInstance.h
    shell/StartupHeapTrim.cpp shell/StartupHeapTrim.h
    shell/StartupTrace.cpp shell/StartupTrace.h
    shell/TovraApp.cpp shell/TovraApp.h
    shell/TovraVoice.cpp shell/TovraVoice.h
    shell/UndoShortcuts.cpp shell/UndoShortcuts.h
    shell/VoiceLines.cpp shell/VoiceLines.h
    shell/WallTimer.cpp shell/WallTimer.h
    shell/WindowFit.cpp shell/WindowFit.h
)
list(APPEND TOVRA_QML_SINGLETONS
    shell/FirePalette.qml
    shell/KeyPress.qml
    shell/WindowState.qml
)
list(APPEND TOVRA_QML_FILES
    shell/FirePalette.qml
    shell/AnimatedFlame.qml
    shell/AppAlerts.qml
    shell/AppMenu.qml
    shell/AppMenuButton.qml
    shell/DeferredLoader.qml
    shell/ExportNotice.qml
    shell/Icon.qml
    shell/IconChipButton.qml
    shell/KeyFocusFrame.qml
    shell/KeyPress.qml
    shell/LaunchView.qml
    shell/Main.qml
    shell/MainView.qml
    shell/MarkdownExportChooser.qml
    shell/PanelCard.qml
    shell/PlainTextField.qml
    shell/RollingDigit.qml
    shell/RollingTime.qml
    shell/SoftShadow.qml
    shell/StartWritingButton.qml
    shell/TovraAlert.qml
    shell/TovraColorSpring.qml
    shell/TovraMenu.qml
    shell/TovraMenuItem.qml
    shell/TovraSpring.qml
    shell/UndoNotice.qml
    shell/WindowControls.qml
    shell/WindowDragArea.qml
    shell/WindowResizeEdges.qml
    shell/WindowState.qml
)
# Controls' configuration: the dark palette for every window.
set_source_files_properties(shell/qtquickcontrols2.conf PROPERTIES QT_RESOURCE_ALIAS qtquickcontrols2.conf)
list(APPEND TOVRA_UI_RESOURCES shell/qtquickcontrols2.conf)
