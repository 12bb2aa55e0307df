// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The timer's label in the main window's top-left cluster, with or without a tray
// (a tray icon cannot show the time): the flame, resting while the focus timer is
// stopped and breathing while it runs, followed by the time while it runs. A
// click, or Space or Return once Tab has reached it, opens or closes the focus
// panel below it (on Wayland as a popup inside the window). The pixels are a native child window (NativeTimerLabel), so
// the breathing never redraws the whole window.
NativeTimerLabel {
    id: label

    trayItem: TrayItem
    timer: PomodoroTimer
    Accessible.role: Accessible.Button
    Accessible.onPressAction: label.activate()
    // The time in words, which change once a minute: the digits would rename the
    // button, and a screen reader would hear of it, every second.
    Accessible.name: PomodoroTimer.isRunning ? qsTr("Focus timer %1").arg(SpokenTimeLeft.of(PomodoroTimer.timeRemaining))
                                             : qsTr("Focus timer")
    activeFocusOnTab: true
    Keys.onPressed: (event) => KeyPress.handle(event, label.activate)
    KeyFocusFrame { radius: height / 2 }

    // The panel inside the window, made the first time it opens (by its address,
    // so that Qt Quick Controls still loads only once the launch has settled).
    Loader {
        id: inWindowPanel
        onLoaded: item.open()
    }
    Connections {
        target: TrayItem
        function onInWindowPanelOpenRequested() {
            if (inWindowPanel.item)
                inWindowPanel.item.open()
            else
                inWindowPanel.setSource("qrc:/Tovra/FocusPanelPopup.qml", { anchorItem: label })
        }
        function onInWindowPanelCloseRequested() {
            if (inWindowPanel.item)
                inWindowPanel.item.close()
        }
    }
}
