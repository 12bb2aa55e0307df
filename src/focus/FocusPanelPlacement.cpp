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

// The top edge of a panel opening below the anchor.
int topBelow(const QRect& anchor, const QRect& available)
{
    return std::max(anchor.y() + anchor.height() + gap, available.y() + screenMargin);
}

int roomBelow(const QRect& anchor, const QRect& available)
{
    return available.y() + available.height() - screenMargin - topBelow(anchor, available);
}

int roomAbove(const QRect& anchor, const QRect& available)
{
    return anchor.y() - gap - (available.y() + screenMargin);
}
}

int heightLimit(const QRect& anchor, const QRect& available)
{
    return std::max(1, std::max(roomBelow(anchor, available), roomAbove(anchor, available)));
}

QPoint topLeft(const QRect& anchor, const QSize& panel, const QRect& available)
{
    const int roomRight = available.x() + available.width();
    const int x = anchor.x() + (anchor.width() - panel.width()) / 2;
    const int below = roomBelow(anchor, available);
    const int above = roomAbove(anchor, available);
    const bool opensBelow = panel.height() <= below || below >= above;
    if (opensBelow) {
        // Below the screen's top edge (a tray sits outside the free area), and
        // never pushed up over the anchor: a taller panel is cut instead.
        return {keptInside(x, panel.width(), available.x(), roomRight), topBelow(anchor, available)};
    }
    const int y = std::max(available.y() + screenMargin, anchor.y() - gap - panel.height());
    return {keptInside(x, panel.width(), available.x(), roomRight), y};
}

}
