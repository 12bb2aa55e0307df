// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the focus panel opens, in screen coordinates: beside its anchor (the tray
// icon, the pointer where a tray does not tell where its icon is, or the window's
// timer label) and always wholly inside the screen's free area, so never over a
// panel bar or a dock, nor over the anchor itself.
//
// An anchor outside the free area sits in a bar along one of its edges: the panel
// opens from that edge into the free area (below a top bar, above a bottom bar,
// right of a dock on the left, left of one on the right). An anchor inside it opens
// the panel below, or above when there is more room above. A panel taller than the
// room on its side is cut to heightLimit() and scrolls.
namespace FocusPanelPlacement {

inline constexpr int gap = 6;
inline constexpr int screenMargin = 4;

[[nodiscard]] QPoint topLeft(const QRect& anchor, const QSize& panel, const QRect& available);
// The tallest the panel may be beside this anchor.
[[nodiscard]] int heightLimit(const QRect& anchor, const QRect& available);

// The panel inside the main window, in the window's coordinates: its top-left
// corner under the left edge of the anchor (the label, whose flame is at its left),
// a gap below it. A window too narrow for the panel moves it left, then narrows it;
// one too short cuts it (it scrolls). Never less than 1 x 1.
[[nodiscard]] QRect insideWindow(const QRect& anchor, const QSize& panel, const QSize& window);

}
