// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

// Which of Qt Quick's scene graph backends draws the app's windows. Where the
// OpenGL driver draws on the CPU (Mesa's llvmpipe, softpipe or swrast: a machine
// without a GPU, a VM, a remote desktop), Qt Quick's own software backend draws
// the same windows for a fraction of the work: it repaints only what changed,
// where OpenGL fills every pixel of every frame and clears and blends them on the
// CPU. Where a GPU draws, OpenGL stays.
namespace SceneBackend {

enum class Choice {
    QtDefault, // OpenGL, or what the user set
    Software,
};

// The choice for a driver's renderer name (GL_RENDERER, or GLX's name of the
// screen's renderer; empty when unknown). The user's own choice of backend, set in
// the environment, always stands.
[[nodiscard]] Choice choose(QByteArrayView rendererName, bool userChoseBackend);

// Applies the choice for this renderer before the first Qt Quick window exists,
// reading the user's choice from the environment.
void apply(QByteArrayView rendererName);

} // namespace SceneBackend
