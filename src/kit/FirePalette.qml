// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick

// The five colours of the app. Amber is the single accent; text and lines are
// white at reduced opacity over the dark colours (see white()).
QtObject {
    readonly property color amber: Qt.rgba(0.88, 0.45, 0.22, 1)
    readonly property color amberSoft: Qt.rgba(0.94, 0.63, 0.45, 1)
    readonly property color ember: Qt.rgba(0.70, 0.25, 0.14, 1)
    readonly property color deepBackground: Qt.rgba(0.09, 0.08, 0.07, 1)
    readonly property color editorSurface: Qt.rgba(0.12, 0.11, 0.10, 1)
    // The top colour of the flame's gradient.
    readonly property color flameTip: Qt.rgba(0.95, 0.60, 0.25, 1)

    function white(opacity) { return Qt.rgba(1, 1, 1, opacity) }
    function withOpacity(colour, opacity) { return Qt.rgba(colour.r, colour.g, colour.b, opacity) }
}
