// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpringCurve.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double minimumResponse = 0.01;
constexpr double sampleStep = 0.001;
// A spring that has not come to rest by then is cut off there.
constexpr double longestSettle = 10.0;
// Joint i of n sits at (i / n)^spread of the settle time.
constexpr double jointSpread = 1.6;
}

SpringCurve::SpringCurve(double response, double dampingFraction)
    : m_response(std::max(response, minimumResponse))
    , m_damping(std::max(dampingFraction, 0.0))
    , m_omega(2.0 * std::numbers::pi / m_response)
    , m_settleSeconds(findSettleSeconds())
{
}

double SpringCurve::position(double t) const
{
    const double w = m_omega;
    const double z = m_damping;
    if (t <= 0)
        return 0;
    if (z < 1.0) {
        const double wd = w * std::sqrt(1.0 - z * z);
        return 1.0 - std::exp(-z * w * t) * (std::cos(wd * t) + (z * w / wd) * std::sin(wd * t));
    }
    if (z == 1.0)
        return 1.0 - std::exp(-w * t) * (1.0 + w * t);
    const double root = std::sqrt(z * z - 1.0);
    const double r1 = -w * (z - root);
    const double r2 = -w * (z + root);
    const double a = -r2 / (r2 - r1);
    const double b = r1 / (r2 - r1);
    return 1.0 + a * std::exp(r1 * t) + b * std::exp(r2 * t);
}

double SpringCurve::velocity(double t) const
{
    const double w = m_omega;
    const double z = m_damping;
    if (t <= 0)
        return 0;
    if (z < 1.0) {
        const double wd = w * std::sqrt(1.0 - z * z);
        return std::exp(-z * w * t) * (w * w / wd) * std::sin(wd * t);
    }
    if (z == 1.0)
        return w * w * t * std::exp(-w * t);
    const double root = std::sqrt(z * z - 1.0);
    const double r1 = -w * (z - root);
    const double r2 = -w * (z + root);
    const double a = -r2 / (r2 - r1);
    const double b = r1 / (r2 - r1);
    return a * r1 * std::exp(r1 * t) + b * r2 * std::exp(r2 * t);
}

double SpringCurve::findSettleSeconds() const
{
    // The last moment the spring is still moving or away from 1, sampled finely:
    // an underdamped spring passes through 1 at speed, so position alone is not enough.
    double lastMoving = 0;
    for (double t = 0; t <= longestSettle; t += sampleStep) {
        const bool atRest
            = std::abs(1.0 - position(t)) < restEpsilon && std::abs(velocity(t)) / m_omega < restEpsilon;
        if (!atRest)
            lastMoving = t;
    }
    return std::min(lastMoving + sampleStep, longestSettle);
}

int SpringCurve::durationMs() const
{
    return int(std::ceil(m_settleSeconds * 1000.0));
}

QList<qreal> SpringCurve::bezierCurve() const
{
    QList<qreal> points;
    points.reserve(segmentCount * 6);
    const double total = m_settleSeconds;
    const auto joint = [total](int i) { return total * std::pow(double(i) / segmentCount, jointSpread); };
    for (int i = 0; i < segmentCount; ++i) {
        const double t0 = joint(i);
        const double t1 = joint(i + 1);
        const double h = t1 - t0;
        const double y0 = position(t0);
        const double y1 = i + 1 == segmentCount ? 1.0 : position(t1);
        const double d0 = velocity(t0);
        const double d1 = i + 1 == segmentCount ? 0.0 : velocity(t1);
        // Control points a third of the way in keep progress linear in time, so
        // the curve is the Hermite interpolant of the motion itself.
        points << (t0 + h / 3) / total << y0 + d0 * h / 3 //
               << (t1 - h / 3) / total << y1 - d1 * h / 3 //
               << t1 / total << y1;
    }
    points[points.size() - 2] = 1.0;
    return points;
}

QEasingCurve SpringCurve::easingCurve() const
{
    const QList<qreal> p = bezierCurve();
    QEasingCurve curve(QEasingCurve::BezierSpline);
    for (qsizetype i = 0; i + 5 < p.size(); i += 6)
        curve.addCubicBezierSegment(
            QPointF(p[i], p[i + 1]), QPointF(p[i + 2], p[i + 3]), QPointF(p[i + 4], p[i + 5]));
    return curve;
}
