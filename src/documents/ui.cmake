# The document list's part of the QML module (paths relative to src/). Other folders
# use only DocumentListView and DocumentListButton.
list(APPEND TOVRA_UI_SOURCES
    documents/DocumentListModel.cpp documents/DocumentListModel.h
)
list(APPEND TOVRA_QML_FILES
    documents/DocumentListButton.qml
    documents/DocumentListDeleteAlert.qml
    documents/DocumentListMenu.qml
    documents/DocumentListRow.qml
    documents/DocumentListView.qml
)
