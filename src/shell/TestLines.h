// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQuickWindow;

// Lines on stderr for the end-to-end tests, only when TOVRA_TEST_LINES is set, so that
// they wait for what happened instead of guessing from the pixels or the clock:
//   tovra-ready       the main window takes input: the launch overlay, which takes the
//                     pointer while it is there, has faded away and a frame without
//                     it is on screen (printed once)
//   tovra-control X Y W H NAME
//                     a control that shows when the window gets ready, by its
//                     accessible name, with its place on the screen (printed just
//                     before tovra-ready)
//   tovra-focus NAME  the keyboard focus went to the control with that objectName, in
//                     any of the app's windows
//   tovra-panel X Y W H
//                     the focus panel opened (or changed size) inside the main window,
//                     in the window's coordinates
namespace TestLines {
void watchIfRequested(QQuickWindow* mainWindow);
}
