// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppIconArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <vector>

namespace AppIconArt {

namespace {
// All shapes live on a 512 × 512 canvas.
constexpr double canvas = 512;

// Draws the icon from one set of constants in two ways: svg() writes them as SVG text and render()
// paints them with QPainter at a given pixel size, while icon() gathers several renders into a
// QIcon. Both routes draw the tile, then the flame, then the core, so a later shape covers an
// earlier one. pathData() and painterPath() turn the same Outline into the two path forms, and
// svgGradient() and painterGradient() do the same for the colour stops. A new layer therefore has
// to be added to both svg() and render().
struct Stop {
    double at;
    const char* colour;
};

// A closed outline of cubic segments: a start point, then (c1, c2, end) triples.
struct Outline {
    QPointF start;
    // The length must be a multiple of three: both path builders step by three and silently drop
    // an incomplete triple at the end.
    std::vector<QPointF> curves;
};

// The dark tile (the app's deep background).
constexpr double tileInset = 32;
constexpr double tileRadius = 104;
const Stop tileStops[] = {{0, "#2a221d"}, {1, "#171412"}};

// The flame: a tall tongue leaning into a smaller lick on its left.
const Outline flame {{256, 66},
    {{300, 148}, {382, 206}, {382, 318}, {382, 394}, {326, 450}, {256, 450}, {186, 450}, {130, 394},
        {130, 318}, {130, 262}, {158, 220}, {190, 188}, {192, 230}, {208, 258}, {234, 272}, {226, 198},
        {234, 128}, {256, 66}}};
const Stop flameStops[] = {{0, "#f2994a"}, {0.5, "#e07338"}, {1, "#b34024"}};

// The bright core near the flame's foot.
const Outline core {{256, 252},
    {{284, 294}, {318, 320}, {318, 368}, {318, 404}, {290, 430}, {256, 430}, {222, 430}, {194, 404},
        {194, 368}, {194, 330}, {226, 300}, {256, 252}}};
const Stop coreStops[] = {{0, "#ffd9a0"}, {1, "#f0a060"}};

QString number(double value)
{
    // Six significant digits without trailing zeros, with a dot as decimal separator whatever the
    // locale, as SVG requires.
    return QString::number(value, 'g', 6);
}

QString pathData(const Outline& outline)
{
    QString d = QStringLiteral("M%1 %2").arg(number(outline.start.x()), number(outline.start.y()));
    // Testing i + 2 keeps all three reads in range: the flame's 18 points give six curves, the
    // core's 12 give four.
    for (size_t i = 0; i + 2 < outline.curves.size(); i += 3) {
        const QPointF& a = outline.curves[i];
        const QPointF& b = outline.curves[i + 1];
        const QPointF& c = outline.curves[i + 2];
        d += QStringLiteral(" C%1 %2 %3 %4 %5 %6")
                 .arg(number(a.x()), number(a.y()), number(b.x()), number(b.y()), number(c.x()),
                     number(c.y()));
    }
    return d + QStringLiteral(" Z");
}

QPainterPath painterPath(const Outline& outline)
{
    QPainterPath path(outline.start);
    for (size_t i = 0; i + 2 < outline.curves.size(); i += 3)
        path.cubicTo(outline.curves[i], outline.curves[i + 1], outline.curves[i + 2]);
    path.closeSubpath();
    return path;
}

// N is deduced from the array, so stops can be added without a count to keep. With userSpaceOnUse,
// top and bottom are canvas coordinates, the same ones painterGradient() takes.
template <size_t N> QString svgGradient(const char* id, double top, double bottom, const Stop (&stops)[N])
{
    QString out
        = QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" "
                         "x2=\"0\" y2=\"%3\">\n")
              .arg(QLatin1String(id), number(top), number(bottom));
    for (const Stop& stop : stops)
        out += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                   .arg(number(stop.at), QLatin1String(stop.colour));
    return out + QStringLiteral("    </linearGradient>\n");
}

template <size_t N> QLinearGradient painterGradient(double top, double bottom, const Stop (&stops)[N])
{
    QLinearGradient gradient(0, top, 0, bottom);
    for (const Stop& stop : stops)
        gradient.setColorAt(stop.at, QColor(QLatin1String(stop.colour)));
    return gradient;
}

// Vertical extent of an outline, for its gradient.
std::pair<double, double> extent(const Outline& outline)
{
    // This is the box of the curve itself, not of its control points, so the end colours fall on
    // the visible edges: 66 to 450 for the flame, 252 to 430 for the core.
    const QRectF box = painterPath(outline).boundingRect();
    return {box.top(), box.bottom()};
}
}

QString svg()
{
    // 512 - 2 * 32 = 448, so the tile runs from 32 to 480 on both axes.
    const double tileSize = canvas - 2 * tileInset;
    const auto [flameTop, flameBottom] = extent(flame);
    const auto [coreTop, coreBottom] = extent(core);
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
                                 "viewBox=\"0 0 512 512\">\n  <defs>\n");
    out += svgGradient("tile", tileInset, canvas - tileInset, tileStops);
    out += svgGradient("flame", flameTop, flameBottom, flameStops);
    out += svgGradient("core", coreTop, coreBottom, coreStops);
    out += QStringLiteral("  </defs>\n");
    // The tile is square and centred, so %1 serves x and y and %2 width and height. An SVG rect
    // without ry takes rx for both.
    out += QStringLiteral(
        "  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"url(#tile)\"/>\n")
               .arg(number(tileInset), number(tileSize), number(tileRadius));
    out += QStringLiteral("  <path d=\"%1\" fill=\"url(#flame)\"/>\n").arg(pathData(flame));
    out += QStringLiteral("  <path d=\"%1\" fill=\"url(#core)\"/>\n").arg(pathData(core));
    return out + QStringLiteral("</svg>\n");
}

QImage render(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the tile are never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on everything is in canvas units, gradients included: at size 64 the factor is
    // 0.125 and the inset of 32 becomes 4 pixels.
    painter.scale(size / canvas, size / canvas);
    // The default pen would draw a black line around each shape, which the SVG does not have.
    painter.setPen(Qt::NoPen);

    const double tileSize = canvas - 2 * tileInset;
    painter.setBrush(painterGradient(tileInset, canvas - tileInset, tileStops));
    painter.drawRoundedRect(QRectF(tileInset, tileInset, tileSize, tileSize), tileRadius, tileRadius);
    const auto [flameTop, flameBottom] = extent(flame);
    painter.setBrush(painterGradient(flameTop, flameBottom, flameStops));
    painter.drawPath(painterPath(flame));
    const auto [coreTop, coreBottom] = extent(core);
    painter.setBrush(painterGradient(coreTop, coreBottom, coreStops));
    painter.drawPath(painterPath(core));
    painter.end();
    return image;
}

QIcon icon()
{
    QIcon painted;
    // Every size the window carries goes to the display when it opens; the theme's
    // largest is left out, as no window list shows an icon that big.
    for (const int size : pngSizes) {
        // QPixmap needs a QGuiApplication, so icon() can only be called once one exists; render()
        // works on a QImage and does without.
        if (size <= 256)
            painted.addPixmap(QPixmap::fromImage(render(size)));
    }
    return painted;
}

}
