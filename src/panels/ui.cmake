# The panels' part of the QML module (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    panels/SparkCapture.cpp panels/SparkCapture.h
    panels/SparksModel.cpp panels/SparksModel.h
)
list(APPEND TOVRA_QML_FILES
    panels/FocusControlButton.qml
    panels/FocusPanelDivider.qml
    panels/FocusRing.qml
    panels/PomodoroView.qml
    panels/RollingDigit.qml
    panels/RollingTime.qml
    panels/SparkCard.qml
    panels/SparkContextMenu.qml
    panels/SparkSubmitButton.qml
)
