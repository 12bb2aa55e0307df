// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// The four named springs and the one road from (response, damping fraction) to a
// Qt Quick animation. A spring here is a map { response, damping }; TovraSpring
// (a NumberAnimation) takes one as `spring` and asks this object for its curve.
class TovraAnimation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Small state flips such as a checklist tick.
    Q_PROPERTY(QVariantMap micro READ micro CONSTANT)
    // Showing and hiding panels, deleting items, block changes.
    Q_PROPERTY(QVariantMap smooth READ smooth CONSTANT)
    // Adding a checklist item.
    Q_PROPERTY(QVariantMap bouncy READ bouncy CONSTANT)
    // The launch overlay.
    Q_PROPERTY(QVariantMap settle READ settle CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantMap spring(double response, double damping);
    [[nodiscard]] QVariantMap micro() const { return spring(0.15, 0.90); }
    [[nodiscard]] QVariantMap smooth() const { return spring(0.35, 0.82); }
    [[nodiscard]] QVariantMap bouncy() const { return spring(0.40, 0.70); }
    [[nodiscard]] QVariantMap settle() const { return spring(0.50, 0.85); }

    // Easing.BezierSpline points and the duration of the spring's motion until it rests.
    [[nodiscard]] Q_INVOKABLE static QList<qreal> bezierCurve(double response, double damping);
    [[nodiscard]] Q_INVOKABLE static int durationMs(double response, double damping);

    // A swing forward and back, 0 to 1 and back to 0 over two half periods, eased in
    // and out (Bezier 0.42, 0, 0.58, 1 each way): its phase `elapsedMs` after it began.
    // For motions that step at a low rate instead of every frame.
    [[nodiscard]] Q_INVOKABLE static double swing(double elapsedMs, int halfPeriodMs);
};
