// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppLook.h"

#include "DarkPalette.h"
#include "Icons.h"

#include <QGuiApplication>
#include <QQuickStyle>

// Sets the application-wide look; the style must be chosen before any QML importing Qt Quick
// Controls loads.
void AppLook::apply()
{
    QGuiApplication::setPalette(tovraDarkPalette());
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();
}
