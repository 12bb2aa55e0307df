# The editor's part of the QML module (paths relative to src/).
list(APPEND TOVRA_QML_FILES
    editor/EditorView.qml
)
