// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import QtQuick.Window

// Window commands shared by the window controls and the draggable background.
QtObject {
    // How many modal alerts are open over the main window.
    property int openAlerts: 0
    // Set once the launch overlay is gone: what waits for it (Qt Quick Controls and the
    // views built on them) then loads on the loader's thread.
    property bool launchSettled: false

    function toggleMaximized(window) {
        if (!window)
            return
        if (window.visibility === Window.Maximized || window.visibility === Window.FullScreen)
            window.showNormal()
        else
            window.showMaximized()
    }
}
