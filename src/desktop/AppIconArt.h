// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The application icon: an amber flame with a bright core on a dark rounded
// tile. One description of the shapes gives both the SVG installed in the icon
// theme and the pictures painted here (the theme's PNG sizes, and the window's
// icon when no theme provides one), so the two never drift apart.
namespace AppIconArt {

// The id the desktop knows the app by: the .desktop file, the icon and the
// AppStream component all carry it.
inline constexpr const char* appId = "app.tovra.Tovra";

// The usual fixed sizes of the hicolor theme, in pixels.
inline constexpr int pngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

[[nodiscard]] QString svg();
[[nodiscard]] QImage render(int size);
// The window's icon, painted from the same shapes as the installed one. The icon
// theme is not asked: reading its index costs 10 ms of start-up for this very art.
[[nodiscard]] QIcon icon();

}
