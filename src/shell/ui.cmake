# The shell's part of the QML module (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    shell/Services.cpp shell/Services.h
    shell/TovraApp.cpp shell/TovraApp.h
    shell/TovraVoice.cpp shell/TovraVoice.h
)
list(APPEND TOVRA_QML_FILES
    shell/Main.qml
)
