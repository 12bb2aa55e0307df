// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FocusPanelPlacement.h"

#include <algorithm>

namespace FocusPanelPlacement {

namespace {

// The free area less its margin, as edges (right and bottom exclusive).
struct Room {
    int left, top, right, bottom;
    explicit Room(const QRect& available)
        : left(available.x() + screenMargin)
        , top(available.y() + screenMargin)
        , right(available.x() + available.width() - screenMargin)
        , bottom(available.y() + available.height() - screenMargin)
    {
    }
};

enum class Side { Below, Above, Right, Left, BelowOrAbove };

// Where a bar holding the anchor lies, seen from the free area.
Side sideOf(const QRect& anchor, const QRect& available)
{
    const int anchorRight = anchor.x() + anchor.width();
    const int anchorBottom = anchor.y() + anchor.height();
    if (anchorBottom <= available.y())
        return Side::Below;
    if (anchor.y() >= available.y() + available.height())
        return Side::Above;
    if (anchorRight <= available.x())
        return Side::Right;
    if (anchor.x() >= available.x() + available.width())
        return Side::Left;
    return Side::BelowOrAbove;
}

// The start of a span of `length` wanted at `wanted`, kept inside [low, high); a
// span longer than that keeps its start visible.
int keptInside(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length));
}

int topBelow(const QRect& anchor, const Room& room)
{
    return std::max(anchor.y() + anchor.height() + gap, room.top);
}

int bottomAbove(const QRect& anchor, const Room& room)
{
    return std::min(anchor.y() - gap, room.bottom);
}

int roomBelow(const QRect& anchor, const Room& room)
{
    return room.bottom - topBelow(anchor, room);
}

int roomAbove(const QRect& anchor, const Room& room)
{
    return bottomAbove(anchor, room) - room.top;
}

// Below or above an anchor inside the free area: below when the panel fits there
// or there is at least as much room below.
bool opensBelow(const QRect& anchor, int height, const Room& room)
{
    const int below = roomBelow(anchor, room);
    return height <= below || below >= roomAbove(anchor, room);
}
}

int heightLimit(const QRect& anchor, const QRect& available)
{
    const Room room(available);
    int limit = 0;
    switch (sideOf(anchor, available)) {
    case Side::Below:
        limit = roomBelow(anchor, room);
        break;
    case Side::Above:
        limit = roomAbove(anchor, room);
        break;
    case Side::Right:
    case Side::Left:
        limit = room.bottom - room.top;
        break;
    case Side::BelowOrAbove:
        limit = std::max(roomBelow(anchor, room), roomAbove(anchor, room));
        break;
    }
    return std::max(1, limit);
}

QPoint topLeft(const QRect& anchor, const QSize& panel, const QRect& available)
{
    const Room room(available);
    Side side = sideOf(anchor, available);
    if (side == Side::BelowOrAbove)
        side = opensBelow(anchor, panel.height(), room) ? Side::Below : Side::Above;

    switch (side) {
    case Side::Right:
    case Side::Left: {
        const int y = keptInside(
            anchor.y() + (anchor.height() - panel.height()) / 2, panel.height(), room.top, room.bottom);
        const int x = side == Side::Right ? std::max(anchor.x() + anchor.width() + gap, room.left)
                                          : std::min(anchor.x() - gap, room.right) - panel.width();
        return {std::max(room.left, x), y};
    }
    case Side::Below:
    case Side::Above:
    case Side::BelowOrAbove:
        break;
    }
    const int x
        = keptInside(anchor.x() + (anchor.width() - panel.width()) / 2, panel.width(), room.left, room.right);
    // A panel taller than its room is cut to it (heightLimit), never pushed over
    // the anchor.
    const int y = side == Side::Below ? topBelow(anchor, room)
                                      : std::max(room.top, bottomAbove(anchor, room) - panel.height());
    return {x, y};
}

QRect insideWindow(const QRect& anchor, const QSize& panel, const QSize& window)
{
    const int width = std::max(1, std::min(panel.width(), window.width() - 2 * screenMargin));
    const int x = std::max(screenMargin, std::min(anchor.x(), window.width() - screenMargin - width));
    const int y = anchor.y() + anchor.height() + gap;
    const int height = std::max(1, std::min(panel.height(), window.height() - screenMargin - y));
    return {x, y, width, height};
}

}
