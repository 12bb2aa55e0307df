// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Tovra

// The focus panel inside the main window, hanging under the window's timer label
// with its top-left corner under the flame, where the app cannot place a window of
// its own (Wayland). Like the app's menus, Escape and a press outside close it; it
// takes the keyboard to its capture field and gives it back on closing. It is cut
// to a small window and then scrolls.
Popup {
    id: popup
    objectName: "focusPanelPopup"

    // The label it hangs from.
    required property Item anchorItem

    parent: Overlay.overlay
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    readonly property rect place: TrayItem.inWindowPanelPlace(anchorItem, scroller.view.implicitWidth,
                                                              scroller.view.implicitHeight,
                                                              parent ? parent.width : 0,
                                                              parent ? parent.height : 0)
    x: place.x
    y: place.y
    width: place.width
    height: place.height

    background: Rectangle { color: FirePalette.deepBackground }
    contentItem: FocusPanelScroller { id: scroller }

    // Closed, the keyboard goes back to what had it, as after a menu.
    property Item focusBefore: null
    onAboutToShow: focusBefore = anchorItem.Window.activeFocusItem
    onOpened: {
        TrayItem.setInWindowPanelOpen(true, Qt.rect(x, y, width, height))
        scroller.view.panelShown()
    }
    onClosed: {
        TrayItem.setInWindowPanelOpen(false)
        const window = anchorItem.Window
        if (focusBefore && (!window.activeFocusItem || window.activeFocusItem === window.contentItem))
            focusBefore.forceActiveFocus()
        focusBefore = null
    }
    // The sparks list grows the panel while it shows.
    onHeightChanged: if (opened) TrayItem.setInWindowPanelOpen(true, Qt.rect(x, y, width, height))

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 90; easing.type: Easing.OutCubic }
    }
}
