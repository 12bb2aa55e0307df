// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FlameIconCache.h"

#include "TrayFlameOpacity.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {
const QString flameLigature = QStringLiteral("local_fire_department");
// Tray hosts ask for 16 to 24 pixels; the larger sizes serve scaled screens.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};
}

FlameIconCache::FlameIconCache(QColor colour)
    : m_colour(colour)
    , m_icons(levels)
{
}

int FlameIconCache::levelFor(double opacity)
{
    return TrayFlameOpacity::level(opacity, levels);
}

QIcon FlameIconCache::iconFor(double opacity)
{
    const int level = levelFor(opacity);
    QIcon& icon = m_icons[level];
    if (icon.isNull())
        icon = paint(TrayFlameOpacity::opacityOfLevel(level, levels));
    return icon;
}

QIcon FlameIconCache::paint(double opacity) const
{
    QIcon icon;
    QFont font(QStringLiteral("Material Icons"));
    for (const int size : iconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The glyph fills its em box; a little margin keeps it off the tray's edges.
        font.setPixelSize(size * 11 / 12);
        painter.setFont(font);
        painter.setOpacity(opacity);
        painter.setPen(m_colour);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, flameLigature);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
