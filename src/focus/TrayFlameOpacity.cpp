// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TrayFlameOpacity.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>
#include <cmath>

namespace {
// The common ease-in-out curve (control points 0.42, 0 and 0.58, 1).
const QEasingCurve& easeInOut()
{
    // Built at the first call and shared from then on, as each step of the flame asks for it.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}
}

double TrayFlameOpacity::opacity(bool isRunning, double secondsRunning)
{
    if (!isRunning)
        return restingOpacity;
    const double period = 2 * breathSeconds;
    // At 3.5 seconds the remainder of 2 is 1.5, which folds back to 0.5, halfway through dimming.
    // Negative times count as 0.
    double phase = std::fmod(std::max(secondsRunning, 0.0), period) / breathSeconds;
    // 0..1 brightens, 1..2 dims again along the same curve.
    if (phase > 1.0)
        phase = 2.0 - phase;
    return dimOpacity + (brightOpacity - dimOpacity) * easeInOut().valueForProgress(phase);
}

int TrayFlameOpacity::level(double opacity, int steps)
{
    // A single level leaves no span to divide: steps - 1 would be 0 in opacityOfLevel().
    if (steps < 2)
        return 0;
    // With 11 steps, 0.8 gives t = 0.6 and level 6; opacityOfLevel() turns 6 back into 0.8.
    const double t = (opacity - dimOpacity) / (brightOpacity - dimOpacity);
    return std::clamp(int(std::lround(t * (steps - 1))), 0, steps - 1);
}

double TrayFlameOpacity::opacityOfLevel(int level, int steps)
{
    if (steps < 2)
        return brightOpacity;
    return dimOpacity + (brightOpacity - dimOpacity) * double(std::clamp(level, 0, steps - 1)) / (steps - 1);
}
