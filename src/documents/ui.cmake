# The quick switcher and find in the document (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    documents/DocumentSearch.cpp documents/DocumentSearch.h
    documents/DocumentSearchFold.cpp documents/DocumentSearchFold.h
    documents/DocumentSearchWorker.cpp documents/DocumentSearchWorker.h
    documents/FindInDocument.cpp documents/FindInDocument.h
    documents/FindMarks.cpp documents/FindMarks.h
    documents/FindMatches.cpp documents/FindMatches.h
    documents/Switcher.cpp documents/Switcher.h
    documents/SwitcherResults.cpp documents/SwitcherResults.h
)
list(APPEND TOVRA_QML_FILES
    documents/FindBar.qml
    documents/SwitcherView.qml
)
