# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The visual kit's part of the QML module (paths relative to src/): the palette and
# the app's look, springs and animations, icons, chips, cards, shadows, menus, the
# plain text field, the alert, rolling digits and the flame. Every view uses it; it
# uses no feature.
list(APPEND TOVRA_UI_SOURCES
    kit/AppLook.cpp kit/AppLook.h
    kit/DarkPalette.cpp kit/DarkPalette.h
    kit/FlameMotion.cpp kit/FlameMotion.h
    kit/FocusInView.cpp kit/FocusInView.h
    kit/Icons.cpp kit/Icons.h
    kit/KeyNames.cpp kit/KeyNames.h
    kit/RelativeDateText.cpp kit/RelativeDateText.h
    kit/SpringCurve.cpp kit/SpringCurve.h
    kit/TovraAnimation.cpp kit/TovraAnimation.h
    kit/WallTimer.cpp kit/WallTimer.h
)
list(APPEND TOVRA_QML_SINGLETONS
    kit/FirePalette.qml
    kit/KeyPress.qml
    kit/WindowState.qml
)
list(APPEND TOVRA_QML_FILES
    kit/FirePalette.qml
    kit/AnimatedFlame.qml
    kit/DeferredLoader.qml
    kit/Icon.qml
    kit/IconChipButton.qml
    kit/KeyFocusFrame.qml
    kit/KeyPress.qml
    kit/PanelCard.qml
    kit/PlainTextField.qml
    kit/RollingDigit.qml
    kit/RollingTime.qml
    kit/SoftShadow.qml
    kit/TovraAlert.qml
    kit/TovraColorSpring.qml
    kit/TovraMenu.qml
    kit/TovraMenuItem.qml
    kit/TovraSpring.qml
    kit/WindowState.qml
)
# Controls' configuration: the dark palette for every window.
set_source_files_properties(kit/qtquickcontrols2.conf PROPERTIES QT_RESOURCE_ALIAS qtquickcontrols2.conf)
list(APPEND TOVRA_UI_RESOURCES kit/qtquickcontrols2.conf)
