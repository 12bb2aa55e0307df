#pragma once

#include <QPalette>

// The palette every window and control of the app is drawn with: the app is
// dark throughout, menus and dialogs included, with amber as the highlight.
[[nodiscard]] QPalette tovraDarkPalette();
