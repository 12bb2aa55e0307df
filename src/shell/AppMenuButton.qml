// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The small menu button beside the window controls; it opens the app menu.
Item {
    id: button
    width: 22
    height: 22

    // The menu once loaded, or null.
    readonly property var menu: menuLoader.item
    readonly property bool menuOpen: menu !== null && menu.visible
    // The menu's "Find…" and "Go to Document…", which the window carries out.
    signal findRequested()
    signal switcherRequested()

    // The menu's "Documents".
    signal documentsRequested()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: FirePalette.white(mouse.pressed || button.menuOpen ? 0.14 : mouse.containsMouse ? 0.09 : 0)
        Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
    }
    Icon {
        anchors.centerIn: parent
        name: "ellipsis"
        size: 12
        color: FirePalette.white(mouse.containsMouse || button.menuOpen ? 0.8 : 0.4)
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.menuOpen ? button.menu.close() : button.openMenu(false)
    }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Menu")
    Accessible.onPressAction: button.openFromKeyboard()
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, button.openFromKeyboard)
    KeyFocusFrame { radius: height / 2 }

    function openFromKeyboard() { openMenu(true) }

    // Opened from the keyboard, the menu starts with its first entry highlighted.
    function openMenu(fromKeyboard) {
        menuLoader.needed = true
        const menu = menuLoader.item
        if (!menu)
            return
        menu.popup(button, 0, button.height + 6)
        if (fromKeyboard)
            menu.currentIndex = 0
    }

    // "Export as Markdown…": the save chooser for the open document, loaded on first use.
    function exportMarkdown() {
        if (!AppState.hasOpenDocument)
            return
        if (exportChooser.item)
            exportChooser.item.openForOpenDocument()
        else
            exportChooser.active = true
    }
    Loader {
        id: exportChooser
        active: false
        source: "qrc:/Tovra/MarkdownExportChooser.qml"
        onLoaded: item.openForOpenDocument()
    }
    // "Import Markdown…": the open chooser, loaded on first use.
    function importMarkdown() {
        if (importChooser.item)
            importChooser.item.open()
        else
            importChooser.active = true
    }
    Loader {
        id: importChooser
        active: false
        source: "qrc:/Tovra/MarkdownImportChooser.qml"
        onLoaded: item.open()
    }
    Shortcut {
        sequence: "Ctrl+E"
        context: Qt.WindowShortcut
        onActivated: button.exportMarkdown()
    }

    DeferredLoader {
        id: menuLoader
        view: "qrc:/Tovra/AppMenu.qml"
    }
    Connections {
        target: menuLoader.item
        function onExportRequested() { button.exportMarkdown() }
        function onImportRequested() { button.importMarkdown() }
        function onDocumentsRequested() { button.documentsRequested() }
        function onFindRequested() { button.findRequested() }
        function onSwitcherRequested() { button.switcherRequested() }
    }
}
