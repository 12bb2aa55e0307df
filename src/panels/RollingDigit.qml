import QtQuick

// One character of a rolling time: when it changes, the old character slides up
// and fades while the new one rises into place (0.2 s, ease in and out).
Item {
    id: cell

    property string character
    property font font
    property color color: "white"

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    // How far a character travels while it fades.
    readonly property real travel: height * 0.45

    onCharacterChanged: {
        leaving.text = shown.text
        shown.text = character
        // Only where someone can see it roll (not in a hidden panel).
        if (cell.Window.window && cell.Window.window.visible)
            roll.restart()
    }

    Text {
        id: leaving
        font: cell.font
        color: cell.color
        visible: roll.running
    }
    Text {
        id: shown
        text: cell.character
        font: cell.font
        color: cell.color
    }

    ParallelAnimation {
        id: roll
        readonly property var curve: [0.42, 0, 0.58, 1, 1, 1]
        NumberAnimation { target: shown; property: "y"; from: cell.travel; to: 0; duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: roll.curve }
        NumberAnimation { target: shown; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: roll.curve }
        NumberAnimation { target: leaving; property: "y"; from: 0; to: -cell.travel; duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: roll.curve }
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: roll.curve }
    }
}
