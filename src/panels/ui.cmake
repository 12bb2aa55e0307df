# The panels' part of the QML module (paths relative to src/).
list(APPEND TOVRA_QML_FILES
    panels/PomodoroView.qml
)
