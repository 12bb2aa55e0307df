// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQml
import QtQuick
import QtQuick.Controls
import Tovra

// The secondary-click menu of a block: on a misspelled word its suggestions,
// "Add to Dictionary" and "Ignore" first; the width switch for a picture, and
// deletion where the editor's rule for this menu allows it. An entry not shown is
// also disabled, so the arrow keys pass it by.
TovraMenu {
    id: menu

    property bool canToggleFullWidth: false
    property bool isFullWidth: false
    property bool canDelete: false
    // The misspelled word the menu was opened on, or "".
    property string misspelledWord: ""
    property var suggestions: []
    readonly property bool onMisspelling: misspelledWord !== ""
    readonly property bool hasEntries: onMisspelling || canToggleFullWidth || canDelete

    // Opened from the keyboard, the first entry shown is highlighted, so the arrow
    // keys and Return go on from there.
    function highlightFirstEntry() {
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry && entry.highlighted !== undefined && entry.visible && entry.enabled) {
                currentIndex = i
                return
            }
        }
    }

    signal toggleFullWidth()
    signal deleteBlock()
    signal replaceWord(string replacement)
    signal addToDictionary()
    signal ignoreWord()

    // Suggestions, at most five, at the top of the menu.
    Instantiator {
        model: menu.onMisspelling ? menu.suggestions : []
        delegate: TovraMenuItem {
            required property string modelData
            objectName: "suggestionEntry"
            text: modelData
            onTriggered: menu.replaceWord(modelData)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
    TovraMenuItem {
        objectName: "noSuggestionsEntry"
        visible: menu.onMisspelling && menu.suggestions.length === 0
        height: visible ? implicitHeight : 0
        enabled: false
        text: qsTr("No Suggestions")
    }
    TovraMenuItem {
        objectName: "addToDictionaryEntry"
        visible: menu.onMisspelling
        enabled: menu.onMisspelling
        height: visible ? implicitHeight : 0
        text: qsTr("Add to Dictionary")
        iconName: "plus"
        onTriggered: menu.addToDictionary()
    }
    TovraMenuItem {
        objectName: "ignoreWordEntry"
        visible: menu.onMisspelling
        enabled: menu.onMisspelling
        height: visible ? implicitHeight : 0
        text: qsTr("Ignore")
        onTriggered: menu.ignoreWord()
    }
    MenuSeparator {
        visible: menu.onMisspelling && (menu.canToggleFullWidth || menu.canDelete)
        height: visible ? implicitHeight : 0
        contentItem: Rectangle { implicitHeight: 1; color: FirePalette.white(0.08) }
    }

    TovraMenuItem {
        objectName: "fullWidthEntry"
        visible: menu.canToggleFullWidth
        enabled: menu.canToggleFullWidth
        height: visible ? implicitHeight : 0
        text: menu.isFullWidth ? qsTr("Default Width") : qsTr("Full Width")
        iconName: menu.isFullWidth ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right"
        onTriggered: menu.toggleFullWidth()
    }
    TovraMenuItem {
        objectName: "deleteBlockEntry"
        visible: menu.canDelete
        enabled: menu.canDelete
        height: visible ? implicitHeight : 0
        text: qsTr("Delete Block")
        iconName: "trash"
        destructive: true
        onTriggered: menu.deleteBlock()
    }
}
