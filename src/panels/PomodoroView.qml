import QtQuick

// The focus panel: timer ring and controls, spark capture, recent sparks.
Item {
    implicitWidth: 300
    implicitHeight: 400
}
