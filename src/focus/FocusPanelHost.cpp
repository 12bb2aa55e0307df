// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FocusPanelHost.h"

namespace FocusPanelHost {

Host hostFor(Origin origin, const QString& platformName)
{
    if (origin == Origin::Tray)
        return Host::OwnWindow;
    // Every Wayland plugin's name starts so ("wayland-egl", "wayland-xcomposite-glx").
    const bool placesItsWindows = !platformName.startsWith(QLatin1String("wayland"));
    return placesItsWindows ? Host::OwnWindow : Host::InsideMainWindow;
}

}
