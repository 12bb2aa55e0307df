// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QIcon>
#include <QList>

// The tray's flame icons, one per opacity level, painted once on first use.
// The breathing flame switches between them instead of painting every frame.
class FlameIconCache {
public:
    static constexpr int levels = 11;

    explicit FlameIconCache(QColor colour);

    // The icon whose opacity is nearest to the given one.
    [[nodiscard]] QIcon iconFor(double opacity);
    [[nodiscard]] static int levelFor(double opacity);

private:
    [[nodiscard]] QIcon paint(double opacity) const;

    QColor m_colour;
    QList<QIcon> m_icons;
};
