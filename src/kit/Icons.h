// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The one table from the symbol names the views use ("flame.fill",
// "sidebar.right", ...) to ligatures of the Material Icons font, which draws each
// ligature as a single glyph. QML: Icons.glyph("flame.fill"), or the Icon item.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;

    static constexpr auto fontPath
        = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

    // Registers the icon font with the application so it works whatever fontconfig
    // knows; returns false when the file is missing.
    static bool loadFont();
    [[nodiscard]] static QString fontFamily() { return QStringLiteral("Material Icons"); }

    // The ligature for a symbol name, or an empty string for a name not in the table.
    [[nodiscard]] Q_INVOKABLE static QString glyph(const QString& name);
    [[nodiscard]] static QStringList names();
};
