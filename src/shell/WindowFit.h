// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

// Where the main window first opens: at its default size, centred in the screen's
// free area; on a screen too small for it (a small laptop, or a scaled screen),
// cut to that area, and its minimum size with it, so that no edge and no bar
// starts off screen.
namespace WindowFit {

struct Fit {
    QRect geometry;
    QSize minimumSize;
};

[[nodiscard]] Fit fit(const QSize& wanted, const QSize& minimum, const QRect& available);

}
