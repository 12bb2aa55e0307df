// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The main window's content: the editor of the open document, or an empty state
// inviting the user to start writing. A different document gets a new editor,
// so no editor state carries over from one document to the next.
Item {
    id: mainView

    // The id the editor is built for; a change rebuilds the editor.
    readonly property string shownDocumentID: AppState.openDocumentID
    readonly property alias editorLoader: editorLoader
    readonly property alias emptyStateLoader: emptyStateLoader
    // The editor of the open document, or null.
    readonly property Item editor: editorLoader.item
    // What the keyboard's document region is: the editor's writing area, or the
    // empty state.
    readonly property Item documentRegion: editor ? editor.writingArea : emptyStateLoader.item
    // The document list, once it was first shown (it is built on Qt Quick Controls).
    readonly property Item documentList: documentListLoader.item
    property bool documentListShown: false
    // The list sits beside the document, never over its text.
    readonly property real documentInset: documentListShown ? 298 : 0

    // No background of its own: the window's clear colour is the surface.
    Item {
        id: contentArea
        anchors.fill: parent

        WindowDragArea {
            anchors.fill: parent
        }

        Loader {
            id: editorLoader
            anchors.fill: parent
            anchors.leftMargin: mainView.documentInset
            active: false
            property string documentID
            sourceComponent: Component {
                // A document opened in place of one deleted from the list leaves the
                // keyboard in the list.
                EditorView {
                    documentID: editorLoader.documentID
                    focusesOnAppearance: !(mainView.documentList && mainView.documentList.keepsKeyboard)
                }
            }
            onLoaded: fadeIn.restart()
            TovraSpring { id: fadeIn; target: editorLoader.item; property: "opacity"; from: 0; to: 1; spring: TovraAnimation.smooth }
        }

        Loader {
            id: emptyStateLoader
            anchors.fill: parent
            anchors.leftMargin: mainView.documentInset
            // Built afresh each time no document is open, with a new line each time.
            active: mainView.shownDocumentID === ""
            sourceComponent: emptyState
            onLoaded: emptyFadeIn.restart()
            TovraSpring { id: emptyFadeIn; target: emptyStateLoader.item; property: "opacity"; from: 0; to: 1; spring: TovraAnimation.smooth }
        }
    }

    // Over the left of the content, below the top bar.
    DeferredLoader {
        id: documentListLoader
        objectName: "documentListLoader"
        y: 44
        height: parent.height - y - 10
        early: false
        view: "qrc:/Tovra/DocumentListView.qml"
        viewProperties: ({ shown: Qt.binding(() => mainView.documentListShown) })
    }
    Connections {
        target: documentListLoader.item
        function onDocumentOpened() { mainView.focusDocument() }
        function onCloseRequested() {
            mainView.documentListShown = false
            mainView.focusDocument()
        }
    }

    // "Documents" (Ctrl+Shift+D, the top bar's button): shows the list with the
    // keyboard in it; with the keyboard already there, hides it again.
    function toggleDocumentList() {
        documentListLoader.needed = true
        if (!documentList)
            return
        if (!documentListShown || !documentList.list.activeFocus) {
            documentListShown = true
            documentList.list.forceActiveFocus()
            documentList.selectOpenRow()
        } else {
            documentListShown = false
            focusDocument()
        }
    }

    // The caret goes where it was in the open document, else to its start. Later,
    // once an editor just built for it has placed its own caret on appearance.
    function focusDocument() {
        Qt.callLater(() => {
            if (editor)
                editor.controller.caret.enter()
            else if (emptyStateLoader.item)
                emptyStateLoader.item.forceActiveFocus()
        })
    }

    onShownDocumentIDChanged: rebuildEditor()
    Component.onCompleted: rebuildEditor()

    function rebuildEditor() {
        editorLoader.active = false
        editorLoader.documentID = shownDocumentID
        editorLoader.active = shownDocumentID !== ""
    }

    Component {
        id: emptyState
        Item {
            id: emptyRoot
            readonly property string line: TovraVoice.pick("emptyNotes")

            Column {
                anchors.centerIn: parent
                spacing: 24

                AnimatedFlame {
                    size: 48
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Text {
                    objectName: "emptyNote"
                    width: Math.min(implicitWidth, 320)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: emptyRoot.line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: FirePalette.white(0.25)
                }
                StartWritingButton {
                    objectName: "startWriting"
                    anchors.horizontalCenter: parent.horizontalCenter
                    onClicked: AppState.createDocumentInCurrentSpace()
                }
            }
        }
    }
}
