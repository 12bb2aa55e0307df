// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// A time such as "25:00" whose characters roll one by one as they change,
// each in a cell of fixed width so the text never shifts sideways.
Row {
    id: time

    property string text
    property font font
    property color color: "white"

    // The cells are made once per length of text; the digits change in place.
    Repeater {
        model: time.text.length
        RollingDigit {
            required property int index
            character: time.text.charAt(index)
            font: time.font
            color: time.color
        }
    }
}
