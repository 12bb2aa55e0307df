// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>

// The palette every window and control of the app is drawn with: the app is
// dark throughout, menus and dialogs included, with amber as the highlight.
[[nodiscard]] QPalette tovraDarkPalette();
