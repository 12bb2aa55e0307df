// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEasingCurve>
#include <QList>

// The motion of a damped spring of unit mass released from 0 towards 1, given by
// its response (seconds) and damping fraction: stiffness (2π / response)² and
// damping coefficient 4π · damping / response. A damping fraction of 1 arrives
// without overshoot; below 1 it swings past 1 and back.
class SpringCurve {
public:
    // Position error and velocity (relative to the natural frequency) below which
    // the spring counts as at rest.
    static constexpr double restEpsilon = 1e-3;
    // Qt 6.4 corrupts memory when it copies a BezierSpline curve of more than ten
    // segments (as every animation does), so the fit stays within ten.
    static constexpr int segmentCount = 10;

    SpringCurve(double response, double dampingFraction);

    [[nodiscard]] double response() const { return m_response; }
    [[nodiscard]] double dampingFraction() const { return m_damping; }
    // The normalized step response x(t) and its velocity.
    [[nodiscard]] double position(double seconds) const;
    [[nodiscard]] double velocity(double seconds) const;
    // The time after which the spring stays at rest.
    [[nodiscard]] double settleSeconds() const { return m_settleSeconds; }
    [[nodiscard]] int durationMs() const;

    // The curve as a Qt easing curve over the settle time: cubic Hermite segments
    // through the exact motion (value and slope at every joint), ending at 1. The
    // joints crowd the start, where the spring moves fastest.
    [[nodiscard]] QEasingCurve easingCurve() const;
    // The same segments as Qt Quick's Easing.BezierSpline list:
    // c1x, c1y, c2x, c2y, endx, endy per segment.
    [[nodiscard]] QList<qreal> bezierCurve() const;

private:
    [[nodiscard]] double findSettleSeconds() const;

    double m_response;
    double m_damping;
    double m_omega; // natural angular frequency
    double m_settleSeconds;
};
