import QtQuick
import QtQuick.Controls
import Tovra

// A menu in the app's dark look. Fill it with TovraMenuItem and MenuSeparator.
Menu {
    id: menu
    padding: 5
    implicitWidth: 220

    background: Rectangle {
        implicitWidth: 220
        color: Qt.rgba(0.15, 0.14, 0.13, 1)
        radius: 10
        border.width: 0.5
        border.color: FirePalette.white(0.1)
    }

    delegate: TovraMenuItem {}

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 90; easing.type: Easing.OutCubic }
    }
}
