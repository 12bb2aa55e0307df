// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Tovra

// Thin grips along the edges and corners of the frameless main window that hand
// a press to the window manager as an interactive resize.
Item {
    id: edges

    readonly property real grip: 6
    readonly property var window: Window.window
    enabled: window && window.visibility !== Window.Maximized && window.visibility !== Window.FullScreen

    component Grip: MouseArea {
        id: grip
        required property int edge
        onPressed: (mouse) => SystemMoveResize.startResize(grip, edge, Qt.point(mouse.x, mouse.y))
    }

    Grip { edge: Qt.LeftEdge; x: 0; y: edges.grip; width: edges.grip; height: parent.height - 2 * edges.grip; cursorShape: Qt.SizeHorCursor }
    Grip { edge: Qt.RightEdge; x: parent.width - edges.grip; y: edges.grip; width: edges.grip; height: parent.height - 2 * edges.grip; cursorShape: Qt.SizeHorCursor }
    Grip { edge: Qt.TopEdge; x: edges.grip; y: 0; width: parent.width - 2 * edges.grip; height: edges.grip; cursorShape: Qt.SizeVerCursor }
    Grip { edge: Qt.BottomEdge; x: edges.grip; y: parent.height - edges.grip; width: parent.width - 2 * edges.grip; height: edges.grip; cursorShape: Qt.SizeVerCursor }
    Grip { edge: Qt.TopEdge | Qt.LeftEdge; x: 0; y: 0; width: edges.grip * 2; height: edges.grip * 2; cursorShape: Qt.SizeFDiagCursor }
    Grip { edge: Qt.BottomEdge | Qt.RightEdge; x: parent.width - 2 * edges.grip; y: parent.height - 2 * edges.grip; width: edges.grip * 2; height: edges.grip * 2; cursorShape: Qt.SizeFDiagCursor }
    Grip { edge: Qt.TopEdge | Qt.RightEdge; x: parent.width - 2 * edges.grip; y: 0; width: edges.grip * 2; height: edges.grip * 2; cursorShape: Qt.SizeBDiagCursor }
    Grip { edge: Qt.BottomEdge | Qt.LeftEdge; x: 0; y: parent.height - 2 * edges.grip; width: edges.grip * 2; height: edges.grip * 2; cursorShape: Qt.SizeBDiagCursor }
}
