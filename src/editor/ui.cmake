# The editor's part of the QML module (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    editor/BlockDropDelegate.cpp editor/BlockDropDelegate.h
    editor/BlockEdits.cpp editor/BlockEdits.h
    editor/BlockListModel.cpp editor/BlockListModel.h
    editor/BlockPicture.cpp editor/BlockPicture.h
    editor/EditorController.cpp editor/EditorController.h
    editor/ImageCache.cpp editor/ImageCache.h
    editor/KeyedListDiff.h
    editor/TodoListModel.cpp editor/TodoListModel.h
)
list(APPEND TOVRA_QML_FILES
    editor/EditorView.qml
)
