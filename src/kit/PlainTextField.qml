// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A one-line text field without Qt Quick Controls, which the views on the way
// to the first window must not import: a TextInput with a placeholder.
//
// Away from the keyboard focus it shows the beginning of its text, cut at the
// end with an ellipsis, as a label would; a TextInput alone keeps showing the
// stretch around its caret, a long text's tail cut mid-word. With the focus it
// is the TextInput itself, its caret always in view.
TextInput {
    id: field

    property string placeholderText
    property color placeholderTextColor: FirePalette.white(0.25)
    // The text's colour. Set this rather than color, which hides the input's own
    // drawing of the text while the label stands in for it.
    property color textColor: "white"
    readonly property bool showsLabel: !activeFocus && text !== "" && preeditText === ""

    clip: true
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
    color: showsLabel ? "transparent" : textColor
    Accessible.description: placeholderText

    // The input scrolls to its caret: at the start, the hidden text lies where the
    // label shows it, and a click puts the caret on the letter under the pointer.
    function showBeginning() {
        if (!activeFocus)
            cursorPosition = 0
    }
    // Later, so that whoever follows the focus still reads where the caret was: the
    // editor puts it back there when the keyboard comes back to the document.
    onActiveFocusChanged: Qt.callLater(showBeginning)
    onTextChanged: showBeginning()

    Text {
        anchors.fill: parent
        anchors.leftMargin: field.leftPadding
        anchors.rightMargin: field.rightPadding
        anchors.topMargin: field.topPadding
        anchors.bottomMargin: field.bottomPadding
        visible: field.text === "" && field.preeditText === ""
        // The field reads its text and describes itself by the placeholder.
        Accessible.ignored: true
        text: field.placeholderText
        textFormat: Text.PlainText
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: field.verticalAlignment
        horizontalAlignment: field.horizontalAlignment
        elide: Text.ElideRight
    }

    Text {
        objectName: "fieldLabel"
        anchors.fill: parent
        anchors.leftMargin: field.leftPadding
        anchors.rightMargin: field.rightPadding
        anchors.topMargin: field.topPadding
        anchors.bottomMargin: field.bottomPadding
        visible: field.showsLabel
        Accessible.ignored: true
        text: field.text
        textFormat: Text.PlainText
        renderType: field.renderType
        font: field.font
        color: field.textColor
        verticalAlignment: field.verticalAlignment
        horizontalAlignment: field.horizontalAlignment
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }
}
