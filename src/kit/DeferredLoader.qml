// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A Loader for a view built on Qt Quick Controls. Loading Controls takes the
// first window tens of milliseconds, so nothing on the way to it imports them.
// Such a view loads in the background once the launch has settled (unless
// `early` is false), or at once when `needed`. Once loaded, it stays.
Loader {
    id: loader

    property url view
    // Given to the view as it is made; Qt.binding() values stay bindings.
    property var viewProperties: ({})
    property bool needed: false
    property bool early: true
    readonly property bool wanted: needed || (early && WindowState.launchSettled)

    active: false
    onWantedChanged: if (wanted) load()
    Component.onCompleted: if (wanted) load()
    // Needed now, a load still under way in the background completes at once.
    onNeededChanged: if (needed) asynchronous = false

    function load() {
        if (active)
            return
        asynchronous = !needed
        active = true
        setSource(view, viewProperties)
    }
}
