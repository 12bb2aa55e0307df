// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

class QFileDialog;
class QWindow;

// Qt's own file dialog, the chooser where neither a portal nor the platform theme
// offers one, made readable in the app's dark palette: text that reads on every
// background it is drawn on (amber selections and disabled buttons included), and
// a size at which its columns and places are not cut off.
namespace FileDialogLook {

// The contrast ratio of two colours as WCAG 2 defines it: 1 to 21.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// The palette with selected and disabled text changed where they would read at
// less than 4.5:1 on the backgrounds they are drawn on.
[[nodiscard]] QPalette readablePalette(const QPalette& palette);

// Applies both to a dialog that draws its own widgets, shown over `parent` (which may
// be null); a native one is left as it is.
void apply(QFileDialog* dialog, QWindow* parent);

} // namespace FileDialogLook
