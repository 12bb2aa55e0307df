// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFit.h"

#include <algorithm>

namespace WindowFit {

Fit fit(const QSize& wanted, const QSize& minimum, const QRect& available)
{
    // At least 1x1, so an empty area still gives a usable size. Wanting 1000x700 in 800x900 at (0,
    // 0) gives 800x700 at (0, 100).
    const QSize room = available.size().expandedTo(QSize(1, 1));
    const QSize size = wanted.boundedTo(room);
    const QPoint topLeft(available.x() + (available.width() - size.width()) / 2,
        available.y() + (available.height() - size.height()) / 2);
    return {QRect(topLeft, size), minimum.boundedTo(room)};
}

}
