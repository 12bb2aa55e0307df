# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor's part of the QML module (paths relative to src/). Other folders use
# only EditorView.
list(APPEND TOVRA_UI_SOURCES
    editor/BlockDrag.cpp editor/BlockDrag.h
    editor/BlockEdits.cpp editor/BlockEdits.h
    editor/BlockLook.cpp editor/BlockLook.h
    editor/BlockListModel.cpp editor/BlockListModel.h
    editor/BlockListScroll.cpp editor/BlockListScroll.h
    editor/BlockPicture.cpp editor/BlockPicture.h
    editor/BlockTypeForeign.h
    editor/DroppedFiles.cpp editor/DroppedFiles.h
    editor/DocumentHistory.cpp editor/DocumentHistory.h
    editor/EditHistory.cpp editor/EditHistory.h
    editor/BlockTextKeys.cpp editor/BlockTextKeys.h
    editor/BlockTextPieces.cpp editor/BlockTextPieces.h
    editor/BlockTextSync.cpp editor/BlockTextSync.h
    editor/CaretBlinkTimeout.cpp editor/CaretBlinkTimeout.h
    editor/CaretPlaces.cpp editor/CaretPlaces.h
    editor/EditorCaret.cpp editor/EditorCaret.h
    editor/EditorController.cpp editor/EditorController.h
    editor/EditorLogging.cpp editor/EditorLogging.h
    editor/EditorPictures.cpp editor/EditorPictures.h
    editor/HistoryHint.h
    editor/ImageCache.cpp editor/ImageCache.h
    editor/MergeMarks.cpp editor/MergeMarks.h
    editor/PictureDecoder.cpp editor/PictureDecoder.h
    editor/PictureDrop.cpp editor/PictureDrop.h
    editor/PictureImport.cpp editor/PictureImport.h
    editor/TextBlockStyle.cpp editor/TextBlockStyle.h
    editor/TodoListModel.cpp editor/TodoListModel.h
)
list(APPEND TOVRA_QML_FILES
    editor/BannerTitleField.qml
    editor/BannerToggleButton.qml
    editor/BlockBar.qml
    editor/BlockContextMenu.qml
    editor/BlockListView.qml
    editor/BlockTextField.qml
    editor/BlockWrapper.qml
    editor/BubblyDeleteButton.qml
    editor/EditorBottomBar.qml
    editor/EditorView.qml
    editor/ImageChooser.qml
    editor/ImageImportAlert.qml
    editor/HoverCapsuleButton.qml
    editor/ImageBlockView.qml
    editor/ImagePlaceholder.qml
    editor/StickyBlockView.qml
    editor/TextBlockView.qml
    editor/TitlePill.qml
    editor/TodoRow.qml
)
