# The shell's part of the QML module (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    shell/Icons.cpp shell/Icons.h
    shell/Services.cpp shell/Services.h
    shell/SpringCurve.cpp shell/SpringCurve.h
    shell/TovraAnimation.cpp shell/TovraAnimation.h
    shell/TovraApp.cpp shell/TovraApp.h
    shell/TovraVoice.cpp shell/TovraVoice.h
)
list(APPEND TOVRA_QML_SINGLETONS
    shell/FirePalette.qml
)
list(APPEND TOVRA_QML_FILES
    shell/FirePalette.qml
    shell/AnimatedFlame.qml
    shell/Icon.qml
    shell/IconChipButton.qml
    shell/Main.qml
    shell/PanelCard.qml
    shell/TasksPanelToggleButton.qml
    shell/TovraColorSpring.qml
    shell/TovraSpring.qml
)
