// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Which window shows the focus panel. Opened from the tray it is a small window
// of its own, placed beside the icon (or wherever the tray's host puts it). Opened
// from the main window's label it hangs under the label: where the app may place
// its windows (X11) that window is placed there too, and may reach past the main
// window's edges; where it may not (Wayland, where such a window would open in
// the middle of the screen as a second top-level), it is a popup inside the main
// window, like the app's menus.
namespace FocusPanelHost {

enum class Origin { Tray, WindowLabel };
enum class Host { OwnWindow, InsideMainWindow };

// platformName as QGuiApplication reports it ("xcb", "wayland", "wayland-egl", …).
[[nodiscard]] Host hostFor(Origin origin, const QString& platformName);

}
