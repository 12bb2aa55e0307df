// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileDialogLook.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>
#include <QWindow>

#include <cmath>

namespace FileDialogLook {

namespace {

constexpr double readable = 4.5;

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// What a colour with transparency looks like drawn over the background.
QColor over(const QColor& color, const QColor& background)
{
    const double alpha = color.alphaF();
    const auto mix = [alpha](double a, double b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(color.redF(), background.redF())),
        float(mix(color.greenF(), background.greenF())), float(mix(color.blueF(), background.blueF())));
}

// The text colour, moved towards `toward` no further than needed for it to read on
// every background.
QColor readableOn(const QColor& text, const QColor& toward, std::initializer_list<QColor> backgrounds)
{
    constexpr int steps = 20;
    QColor moved = text;
    for (int step = 0; step <= steps; ++step) {
        const double t = double(step) / steps;
        const auto mix = [t](double a, double b) { return float(a + (b - a) * t); };
        moved = QColor::fromRgbF(mix(text.redF(), toward.redF()), mix(text.greenF(), toward.greenF()),
            mix(text.blueF(), toward.blueF()), mix(text.alphaF(), toward.alphaF()));
        bool reads = true;
        for (const QColor& background : backgrounds)
            reads = reads && contrastRatio(over(moved, background), background) >= readable;
        if (reads)
            break;
    }
    return moved;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette readablePalette(const QPalette& palette)
{
    QPalette result = palette;
    // Selected rows: of white and the window's own colour, whichever reads better on
    // the highlight (dark text on amber).
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = palette.color(group, QPalette::Highlight);
        const QColor light = palette.color(group, QPalette::HighlightedText);
        const QColor dark = palette.color(group, QPalette::Window);
        if (contrastRatio(over(light, highlight), highlight) < readable
            && contrastRatio(dark, highlight) > contrastRatio(over(light, highlight), highlight))
            result.setColor(group, QPalette::HighlightedText, dark);
    }
    // Disabled text stays dimmer than the rest, but readable, also on the lighter
    // top of a button's gradient.
    const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor button = palette.color(QPalette::Disabled, QPalette::Button);
    const QColor window = palette.color(QPalette::Disabled, QPalette::Window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        const QColor full = palette.color(QPalette::Active, role);
        result.setColor(QPalette::Disabled, role,
            readableOn(
                palette.color(QPalette::Disabled, role), full, {base, button, button.lighter(140), window}));
    }
    return result;
}

void apply(QFileDialog* dialog, QWindow* parent)
{
    auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!files)
        return; // a native dialog: the desktop draws it
    dialog->setPalette(readablePalette(dialog->palette()));
    // The views keep a palette of their own.
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
        view->setPalette(readablePalette(view->palette()));
    // Wide enough for a name, size, kind and date side by side, and the places.
    dialog->resize(dialog->size().expandedTo(QSize(880, 540)));
    QHeaderView* header = files->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar")))
        places->setMinimumWidth(places->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
    if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({180, std::max(1, dialog->width() - 180)});
    // Grown, it is centred over the window again.
    if (parent) {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(parent->frameGeometry().center());
        dialog->move(frame.topLeft());
    }
}

} // namespace FileDialogLook
