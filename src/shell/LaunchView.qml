import QtQuick
import QtQuick.Window
import Tovra

// The main window's root: the main view, live from the first frame, under a dark
// overlay in which the flame and the name fade in; after a second the overlay
// fades away. It never comes back for this window.
Item {
    id: launch

    property bool overlayVisible: true
    property bool showFlame: false
    property bool showTitle: false
    // The overlay is in the item tree until its fade-out ends.
    readonly property bool overlayPresent: overlay.visible
    readonly property alias mainView: mainView

    MainView {
        id: mainView
        anchors.fill: parent
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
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

    Timer {
        id: lift
        interval: 1000
        onTriggered: launch.overlayVisible = false
    }

    // The sequence starts with the first frame on screen, not when the items are made.
    Connections {
        id: firstFrame
        target: launch.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            launch.start()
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
