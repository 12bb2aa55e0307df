import QtQuick
import Tovra

// A one-line text field without Qt Quick Controls, which the views on the way
// to the first window must not import: a TextInput with a placeholder.
TextInput {
    id: field

    property string placeholderText
    property color placeholderTextColor: FirePalette.white(0.25)

    clip: true
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
    Accessible.description: placeholderText

    Text {
        anchors.fill: parent
        anchors.leftMargin: field.leftPadding
        anchors.rightMargin: field.rightPadding
        anchors.topMargin: field.topPadding
        anchors.bottomMargin: field.bottomPadding
        visible: field.text === "" && field.preeditText === ""
        text: field.placeholderText
        textFormat: Text.PlainText
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: field.verticalAlignment
        horizontalAlignment: field.horizontalAlignment
        elide: Text.ElideRight
    }
}
