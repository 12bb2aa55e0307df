// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The quick switcher (Ctrl+K, Ctrl+P): a field over the window that searches the
// titles and the text of every document and spark as the user types. Up and Down
// move through the results, Return opens one with the caret at its match, Escape
// closes and gives the keyboard back where it was.
FocusScope {
    id: view

    readonly property bool shown: visible
    readonly property alias switcher: switcher
    readonly property alias field: field
    readonly property alias resultList: resultList
    // The editor is to put the caret at this match of the document just opened.
    signal matchOpened(string documentId, string blockId, string todoId, int position)

    visible: false
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Go to Document")
    // The item that had the keyboard before, which gets it back on Escape.
    property Item returnFocus: null

    // Opened again while open, it keeps the query, selected.
    function open() {
        if (visible) {
            field.forceActiveFocus()
            field.selectAll()
            return
        }
        returnFocus = Window.window ? Window.window.activeFocusItem : null
        visible = true
        field.text = ""
        switcher.restart()
        field.forceActiveFocus()
    }
    function close(giveBack) {
        visible = false
        if (giveBack && returnFocus)
            returnFocus.forceActiveFocus()
        returnFocus = null
    }
    function openRow(row) {
        if (switcher.open(row))
            close(false)
    }

    Switcher {
        id: switcher
        appState: AppState
        query: field.text
        onOpened: (documentId, blockId, todoId, position) => view.matchOpened(documentId, blockId, todoId, position)
    }

    // The window behind, dimmed; a click there closes.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea {
            anchors.fill: parent
            onClicked: view.close(true)
        }
    }

    Rectangle {
        id: card
        objectName: "switcherCard"
        width: Math.min(580, view.width - 80)
        height: Math.min(column.implicitHeight, view.height - 140)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 88
        radius: 14
        color: FirePalette.deepBackground
        border.width: 1
        border.color: FirePalette.white(0.1)
        clip: true
        // Clicks inside stay inside.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            width: parent.width

            Item {
                width: parent.width
                height: 52
                Icon {
                    id: glass
                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    size: 15
                    color: FirePalette.withOpacity(FirePalette.amber, 0.8)
                    Accessible.ignored: true
                }
                PlainTextField {
                    id: field
                    objectName: "switcherField"
                    // Its typing is not the document's: Ctrl+Z undoes it here (UndoShortcuts).
                    readonly property bool undoesItsOwnTyping: true
                    anchors.left: glass.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32
                    focus: true
                    placeholderText: qsTr("Go to a document or spark…")
                    font.pixelSize: 16
                    textColor: FirePalette.white(0.92)
                    selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.4)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Search documents")
                    // Tab stays inside: the window behind is not to be reached.
                    KeyNavigation.tab: resultList
                    KeyNavigation.backtab: resultList
                    Keys.onPressed: (event) => view.handleKey(event)
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: FirePalette.white(0.06)
            }
            ListView {
                id: resultList
                objectName: "switcherResults"
                width: parent.width
                height: Math.min(contentHeight, 7 * 56) + (count > 0 ? 12 : 0)
                topMargin: count > 0 ? 6 : 0
                bottomMargin: count > 0 ? 6 : 0
                clip: true
                model: switcher.results
                currentIndex: switcher.currentIndex
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                keyNavigationEnabled: false
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Results")
                KeyNavigation.tab: field
                KeyNavigation.backtab: field
                Keys.onPressed: (event) => view.handleKey(event)
                delegate: Item {
                    id: row
                    required property int index
                    required property string title
                    required property string titleBeforeMatch
                    required property string titleMatch
                    required property string titleAfterMatch
                    required property bool isSpark
                    required property string beforeMatch
                    required property string match
                    required property string afterMatch
                    readonly property bool current: index === switcher.currentIndex
                    width: resultList.width
                    height: match !== "" ? 56 : 36
                    Accessible.role: Accessible.ListItem
                    Accessible.name: isSpark ? qsTr("Spark: %1").arg(title) : title
                                     + (match !== "" ? ", " + beforeMatch + match + afterMatch : "")
                    Accessible.selected: current

                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        radius: 8
                        color: row.current ? FirePalette.withOpacity(FirePalette.amber, 0.14)
                                           : rowMouse.containsMouse ? FirePalette.white(0.04) : "transparent"
                        KeyFocusFrame {
                            anchors.margins: 0
                            visible: row.current && resultList.activeFocus
                            radius: 8
                        }
                    }
                    Icon {
                        id: kind
                        x: 20
                        y: 10
                        name: row.isSpark ? "lightbulb" : "doc.text"
                        size: 13
                        color: row.current ? FirePalette.amber : FirePalette.white(0.35)
                        Accessible.ignored: true
                    }
                    MarkedLine {
                        id: titleLine
                        anchors.left: kind.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        y: 8
                        before: row.titleBeforeMatch
                        match: row.titleMatch
                        after: row.titleAfterMatch
                        pixelSize: 14
                        weight: Font.DemiBold
                        textOpacity: row.current ? 0.95 : 0.8
                    }
                    MarkedLine {
                        anchors.left: titleLine.left
                        anchors.right: titleLine.right
                        y: 30
                        visible: row.match !== ""
                        before: row.beforeMatch
                        match: row.match
                        after: row.afterMatch
                        pixelSize: 12
                        weight: Font.Normal
                        textOpacity: 0.5
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: view.openRow(row.index)
                    }
                }
            }
            Text {
                objectName: "switcherNothing"
                visible: switcher.settled && resultList.count === 0
                width: parent.width
                height: visible ? 48 : 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Nothing matches.")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: FirePalette.white(0.35)
            }
        }
    }

    // A line of text with its match marked: some of what comes before it (cut at the
    // start when it is long), the match, and what follows (cut at the end).
    component MarkedLine: Item {
        id: marked
        property string before
        property string match
        property string after
        property real pixelSize
        property int weight
        property real textOpacity
        height: matchText.implicitHeight
        Row {
            anchors.fill: parent
            readonly property real room: width - matchText.width
            Text {
                id: beforeText
                width: Math.min(implicitWidth, Math.max(parent.room * 0.45, parent.room - afterText.implicitWidth))
                text: marked.before
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                font.pixelSize: marked.pixelSize
                font.weight: marked.weight
                color: FirePalette.white(marked.textOpacity)
            }
            Text {
                id: matchText
                width: Math.min(implicitWidth, marked.width)
                text: marked.match
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: marked.pixelSize
                font.weight: Font.DemiBold
                color: FirePalette.white(0.95)
                Rectangle {
                    z: -1
                    visible: marked.match !== ""
                    anchors.fill: parent
                    anchors.margins: -1
                    radius: 3
                    color: FirePalette.withOpacity(FirePalette.amber, 0.45)
                }
            }
            Text {
                id: afterText
                width: Math.max(0, parent.room - beforeText.width)
                text: marked.after
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: marked.pixelSize
                font.weight: marked.weight
                color: FirePalette.white(marked.textOpacity)
            }
        }
    }

    function handleKey(event) {
        switch (event.key) {
        case Qt.Key_Up:
            switcher.move(-1)
            resultList.positionViewAtIndex(switcher.currentIndex, ListView.Contain)
            event.accepted = true
            break
        case Qt.Key_Down:
            switcher.move(1)
            resultList.positionViewAtIndex(switcher.currentIndex, ListView.Contain)
            event.accepted = true
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            view.openRow(-1)
            event.accepted = true
            break
        case Qt.Key_Escape:
            view.close(true)
            event.accepted = true
            break
        }
    }
}
