# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The documents' part of the QML module (paths relative to src/): the document list
# (other folders use only DocumentListView and DocumentListButton), the quick
# switcher and find in the document.
list(APPEND TOVRA_UI_SOURCES
    documents/DocumentListModel.cpp documents/DocumentListModel.h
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
    documents/DocumentListButton.qml
    documents/DocumentListDeleteAlert.qml
    documents/DocumentListMenu.qml
    documents/DocumentListRow.qml
    documents/DocumentListView.qml
    documents/FindBar.qml
    documents/SwitcherView.qml
)
