# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's file chooser (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    desktop/DesktopFileChooser.cpp desktop/DesktopFileChooser.h
    desktop/FileDialogLook.cpp desktop/FileDialogLook.h
    desktop/WaylandWindowExport.cpp desktop/WaylandWindowExport.h
)
