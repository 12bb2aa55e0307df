/*
 * Packs a spring's response and damping into a map, and turns the same two numbers into a Bezier
 * curve and a duration by fitting a SpringCurve. Both lookups go through one cache, so asking for
 * the curve and then the duration fits only once.
 */
#include "TovraAnimation.h"

#include "SpringCurve.h"

#include <QHash>
#include <QPair>

namespace {
struct FittedSpring {
    QList<qreal> bezier;
    int durationMs = 0;
};

// Every chip builds a few springs of the same handful of shapes; fit each shape once.
const FittedSpring& fitted(double response, double damping)
{
    static QHash<QPair<double, double>, FittedSpring> cache;
    const QPair<double, double> key(response, damping);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const SpringCurve curve(response, damping);
        it = cache.insert(key, FittedSpring {curve.bezierCurve(), curve.durationMs()});
    }
    // This refers into the hash, where a later insert may move the entry, so callers copy the
    // field they need at once.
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
