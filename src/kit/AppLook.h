// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The app's look, set up once before the first QML engine: the dark palette, the
// controls' style and the icon font (their configuration file is named in the
// environment, AppEnvironment). The app and the Qt Quick
// tests of its views both take it from here, so the views are tested as they are shown.
namespace AppLook {
// Needs the application object, and the environment prepared (AppEnvironment).
void apply();
}
