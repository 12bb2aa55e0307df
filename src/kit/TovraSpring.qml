// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// A NumberAnimation that follows a damped spring (unit mass, stiffness
// (2π / response)², damping 4π · damping / response) until it comes to rest.
// Use a named spring or give response and damping:
//     Behavior on x { TovraSpring { spring: TovraAnimation.smooth } }
//     Behavior on width { TovraSpring { response: 0.32; damping: 1.0 } }
// Like any Qt Quick animation it restarts from the current value when the
// target changes mid-flight.
NumberAnimation {
    property var spring: TovraAnimation.smooth
    property real response: spring.response
    property real damping: spring.damping

    duration: TovraAnimation.durationMs(response, damping)
    easing.type: Easing.BezierSpline
    easing.bezierCurve: TovraAnimation.bezierCurve(response, damping)
}
