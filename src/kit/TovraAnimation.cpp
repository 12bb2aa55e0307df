// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TovraAnimation.h"

#include "SpringCurve.h"

#include <QEasingCurve>
#include <QHash>
#include <QPair>
#include <QPointF>

#include <cmath>

namespace {
// Turns a spring's response and damping into the easing points and duration that QML asks for: the
// first request for a pair fits a SpringCurve, and later ones for either value read the same
// cached entry.
struct FittedSpring {
    QList<qreal> bezier;
    int durationMs = 0;
};

// Every chip builds a few springs of the same handful of shapes; fit each shape once.
const FittedSpring& fitted(double response, double damping)
{
    static QHash<QPair<double, double>, FittedSpring> cache;
    const QPair<double, double> key(response, damping);
    // The key is the exact pair of doubles, so values that differ in the last bit are fitted
    // separately.
    auto it = cache.find(key);
    if (it == cache.end()) {
        const SpringCurve curve(response, damping);
        it = cache.insert(key, FittedSpring {curve.bezierCurve(), curve.durationMs()});
    }
    return *it;
}
}

QVariantMap TovraAnimation::spring(double response, double damping)
{
    return {{QStringLiteral("response"), response}, {QStringLiteral("damping"), damping}};
}

QList<qreal> TovraAnimation::bezierCurve(double response, double damping)
{
    return fitted(response, damping).bezier;
}

int TovraAnimation::durationMs(double response, double damping)
{
    return fitted(response, damping).durationMs;
}

double TovraAnimation::swing(double elapsedMs, int halfPeriodMs)
{
    static const QEasingCurve easeInOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return curve;
    }();
    if (halfPeriodMs <= 0 || elapsedMs <= 0)
        return 0;
    // With a half period of 400 ms, 600 ms gives 1.5, which the next line mirrors to 0.5 on the
    // way back; the guard above keeps the divisor from being zero.
    const double cycle = std::fmod(elapsedMs, 2.0 * halfPeriodMs) / halfPeriodMs; // 0 to 2
    return easeInOut.valueForProgress(cycle <= 1 ? cycle : 2 - cycle);
}
