// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// TovraSpring for colours: ColorAnimation on the same spring curve.
//     Behavior on color { TovraColorSpring { spring: TovraAnimation.micro } }
ColorAnimation {
    property var spring: TovraAnimation.smooth
    property real response: spring.response
    property real damping: spring.damping

    duration: TovraAnimation.durationMs(response, damping)
    easing.type: Easing.BezierSpline
    easing.bezierCurve: TovraAnimation.bezierCurve(response, damping)
}
