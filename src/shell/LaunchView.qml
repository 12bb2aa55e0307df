// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// The main window's root: the main view under a dark overlay in which the flame
// and the name fade in; after a second the overlay fades away. It never comes back
// for this window.
Item {
    id: launch

    property bool overlayVisible: true
    property bool showFlame: false
    property bool showTitle: false
    // The overlay is in the item tree until its fade-out ends.
    readonly property bool overlayPresent: overlay.visible
    readonly property alias mainView: mainView
    // The main view is in the window: from just after the first frame, or sooner.
    readonly property bool joined: joinGate.open

    // Once the overlay has faded away: what loads then does not cost its fade frames.
    onOverlayPresentChanged: if (!overlayPresent) WindowState.launchSettled = true

    // The main view is built and live from the start, its caret in place, but it
    // joins the window only after the window's first frame, or at the first key if
    // that comes sooner. Qt builds what is in the window for that frame whether it
    // is drawn or not, and the GUI thread, the first key with it, waits for all of
    // the frame.
    FirstFrameGate {
        id: joinGate
        window: launch.Window.window
    }

    MainView {
        id: mainView
        parent: joinGate.open ? launch : null
        width: launch.width
        height: launch.height
        // Not drawn while the overlay hides it wholly: the overlay's frames then cost
        // only the overlay.
        opacity: overlay.opacity < 1 ? 1 : 0
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
        // Above the main view, which joins after it and so comes later among the
        // children.
        z: 1
        color: FirePalette.deepBackground
        opacity: launch.overlayVisible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 450; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }

        // The overlay takes the pointer while it is there.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }

        Column {
            anchors.centerIn: parent
            spacing: 14

            AnimatedFlame {
                id: overlayFlame
                size: 56
                anchors.horizontalCenter: parent.horizontalCenter
                opacity: launch.showFlame ? 1 : 0
                Behavior on opacity { TovraSpring { spring: TovraAnimation.settle } }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Tovra"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: FirePalette.white(0.6)
                opacity: launch.showTitle ? 1 : 0
                Behavior on opacity {
                    SequentialAnimation {
                        PauseAnimation { duration: 350 }
                        NumberAnimation { duration: 300; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
                    }
                }
            }
        }
    }

    // Counted on the wall clock from the first frame on screen.
    WallTimer {
        id: lift
        interval: 1000
        onTriggered: launch.overlayVisible = false
    }

    // The sequence's clock starts with its first frame actually on screen: a frame
    // swapped after the flame's pictures were painted (before that, a swapped
    // frame may still lack them). A flame that never reports ready does not hold
    // the overlay up beyond a few frames.
    property int framesSwapped: 0
    property int readyAtFrame: -1
    readonly property int mostFramesToWait: 12
    Connections {
        id: firstFrame
        target: launch.Window.window
        function onFrameSwapped() {
            ++launch.framesSwapped
            if (launch.readyAtFrame < 0 && overlayFlame.ready)
                launch.readyAtFrame = launch.framesSwapped
            const shown = launch.readyAtFrame >= 0 && launch.framesSwapped > launch.readyAtFrame
            if (shown || launch.framesSwapped >= launch.mostFramesToWait) {
                firstFrame.enabled = false
                launch.start()
            }
        }
    }

    function start() {
        if (lift.running || !overlayVisible)
            return
        showFlame = true
        showTitle = true
        lift.start()
    }

    // Cutting the wait short hides the overlay the same way, at once.
    function skip() {
        lift.stop()
        overlayVisible = false
    }
}
