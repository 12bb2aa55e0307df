// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Tovra

// A menu in the app's dark look. Fill it with TovraMenuItem and MenuSeparator.
Menu {
    id: menu
    padding: 5
    // At least this wide, and as wide as its widest entry: a translation may be longer.
    property real minimumWidth: 220
    implicitWidth: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return Math.max(minimumWidth, widest + leftPadding + rightPadding)
    }

    background: Rectangle {
        implicitWidth: 220
        color: Qt.rgba(0.15, 0.14, 0.13, 1)
        radius: 10
        border.width: 0.5
        border.color: FirePalette.white(0.1)
    }

    delegate: TovraMenuItem {}

    // Closed, a menu leaves the keyboard on no item at all (Qt gives it to the
    // window's root): unless what the menu did put it somewhere, it goes back to
    // what had it before, so the next key is not lost.
    property Item focusBefore: null
    onAboutToShow: focusBefore = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        const window = parent ? parent.Window : null
        if (focusBefore && window && (!window.activeFocusItem || window.activeFocusItem === window.contentItem))
            focusBefore.forceActiveFocus()
        focusBefore = null
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 90; easing.type: Easing.OutCubic }
    }
}
