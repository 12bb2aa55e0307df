#include "FocusPanelPlacement.h"

#include <algorithm>

namespace FocusPanelPlacement {

namespace {
// The start of a span of `length` kept inside [roomStart, roomEnd) with a margin;
// a span longer than the room keeps its start visible.
int keptInside(int wanted, int length, int roomStart, int roomEnd)
{
    const int lowest = roomStart + screenMargin;
    const int highest = roomEnd - screenMargin - length;
    return std::max(lowest, std::min(wanted, highest));
}
}

QPoint topLeft(const QRect& anchor, const QSize& panel, const QRect& available)
{
    const int roomRight = available.x() + available.width();
    const int roomBottom = available.y() + available.height();
    const int x = anchor.x() + (anchor.width() - panel.width()) / 2;
    const bool opensBelow = anchor.center().y() < available.center().y();
    const int y = opensBelow ? anchor.y() + anchor.height() + gap : anchor.y() - gap - panel.height();
    return {keptInside(x, panel.width(), available.x(), roomRight),
        keptInside(y, panel.height(), available.y(), roomBottom)};
}

}
