#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the focus panel opens: centred under its anchor (the tray icon or the
// window's timer label), or above it when the anchor sits in the lower half of
// the screen, and always wholly inside the screen's free area.
namespace FocusPanelPlacement {

inline constexpr int gap = 6;
inline constexpr int screenMargin = 4;

[[nodiscard]] QPoint topLeft(const QRect& anchor, const QSize& panel, const QRect& available);

}
