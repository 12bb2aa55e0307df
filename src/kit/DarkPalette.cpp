// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DarkPalette.h"

#include <QColor>

// Builds the palette from six base colours shared out among the roles, with the bevel shades
// derived from two of them. Colours set without a group apply to the active, inactive and disabled
// states alike.
QPalette tovraDarkPalette()
{
    const QColor deep = QColor::fromRgbF(0.09f, 0.08f, 0.07f);
    const QColor surface = QColor::fromRgbF(0.12f, 0.11f, 0.10f);
    const QColor raised = QColor::fromRgbF(0.16f, 0.15f, 0.14f);
    const QColor amber = QColor::fromRgbF(0.88f, 0.45f, 0.22f);
    // White at 88% opacity, so text takes on a little of whatever lies behind it.
    const QColor text = QColor::fromRgbF(1, 1, 1, 0.88f);
    const QColor muted = QColor::fromRgbF(1, 1, 1, 0.35f);

    QPalette palette;
    palette.setColor(QPalette::Window, deep);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, raised);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Button, raised);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, amber);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, amber);
    palette.setColor(QPalette::ToolTipBase, raised);
    palette.setColor(QPalette::ToolTipText, text);
    // The factors are percentages of brightness: 130 takes the raised colour's strongest channel
    // from 0.16 to about 0.21, while darker(130) below divides by 1.3.
    palette.setColor(QPalette::Light, raised.lighter(130));
    palette.setColor(QPalette::Midlight, raised.lighter(115));
    palette.setColor(QPalette::Mid, raised);
    palette.setColor(QPalette::Dark, deep.darker(130));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Must follow the calls above, which would overwrite the disabled colours again.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    return palette;
}
