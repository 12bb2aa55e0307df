#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the focus panel opens: centred under its anchor (the tray icon or the
// window's timer label), or above it when there is more room above, and always
// wholly inside the screen's free area without covering the anchor. A panel
// taller than that room is cut to heightLimit() and scrolls.
namespace FocusPanelPlacement {

inline constexpr int gap = 6;
inline constexpr int screenMargin = 4;

[[nodiscard]] QPoint topLeft(const QRect& anchor, const QSize& panel, const QRect& available);
// The tallest the panel may be beside this anchor: the larger of the rooms below
// and above it.
[[nodiscard]] int heightLimit(const QRect& anchor, const QRect& available);

}
