# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell's part of the QML module (paths relative to src/): the main window and
# its controls, the main view and the launch overlay, alerts, voice lines, the app's
# menu and actions, and the shared objects the views reach (Services).
list(APPEND TOVRA_UI_SOURCES
    shell/AppActions.cpp shell/AppActions.h
    shell/AppNotices.cpp shell/AppNotices.h
    shell/FileDrops.cpp shell/FileDrops.h
    shell/FirstFrameGate.cpp shell/FirstFrameGate.h
    shell/KeyboardRegions.cpp shell/KeyboardRegions.h
    shell/MarkdownImporter.cpp shell/MarkdownImporter.h
    shell/Services.cpp shell/Services.h
    shell/ShellLogging.cpp shell/ShellLogging.h
    shell/SystemMoveResize.cpp shell/SystemMoveResize.h
    shell/TestLines.cpp shell/TestLines.h
    shell/TovraVoice.cpp shell/TovraVoice.h
    shell/UndoShortcuts.cpp shell/UndoShortcuts.h
    shell/VoiceLines.cpp shell/VoiceLines.h
    shell/WindowFit.cpp shell/WindowFit.h
)
list(APPEND TOVRA_QML_FILES
    shell/AppAlerts.qml
    shell/AppMenu.qml
    shell/AppMenuButton.qml
    shell/ExportNotice.qml
    shell/FileDropAlert.qml
    shell/LaunchView.qml
    shell/Main.qml
    shell/MainView.qml
    shell/MarkdownExportChooser.qml
    shell/MarkdownImportChooser.qml
    shell/MergeNotice.qml
    shell/StartWritingButton.qml
    shell/UndoNotice.qml
    shell/WindowControls.qml
    shell/WindowDragArea.qml
    shell/WindowResizeEdges.qml
)
