// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRasterWindow>
#include <QStaticText>
#include <QString>

// The pixels of the window's timer label (the flame, and the time while the
// focus timer runs) in a small native child window of the main window. The
// label changes ten times a second while the flame breathes; drawn here, each
// change repaints some hundred pixels instead of the whole Qt Quick window.
//
// It is drawn like the rest of the top bar, over whatever the scene shows below
// it: its background is the backdrop, the scene's own pixels under the label
// (SceneReadback), and only until the first one arrives a plain colour.
class TimerLabelWindow : public QRasterWindow {
    Q_OBJECT

public:
    explicit TimerLabelWindow(QWindow* parent);

    void setFlameOpacity(double opacity);
    void setTime(const QString& time);
    void setHighlighted(bool highlighted);
    // The plain colour behind the label while there is no backdrop.
    void setBackground(const QColor& colour);
    // What the scene drew under the label's place, from its top-left corner at the
    // window's pixel ratio; at least as large as the label, or else not used.
    void setBackdrop(const QImage& pixels);
    // The scene is darkened around a modal alert; the backdrop shows that already,
    // and the label's own marks are darkened by as much.
    void setShade(double shade);

    // The label's natural width for its current text, in points.
    [[nodiscard]] int naturalWidth() const;
    // Its natural width while the timer shows its widest time.
    [[nodiscard]] int widestWidth() const;
    [[nodiscard]] bool hasBackdrop() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // Draws the label at the window's size (what paintEvent shows).
    void paint(QPainter& painter) const;

Q_SIGNALS:
    void clicked();
    void hoveredChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void repaintIfShown();
    [[nodiscard]] QFont timeFont() const;
    [[nodiscard]] QFont flameFont() const;
    // The glyph's width, measured once: the flame steps ten times a second while
    // the timer runs, and shaping the text again for each step would be most of its cost.
    [[nodiscard]] int flameWidth() const;

    double m_flameOpacity = 0.8;
    QString m_time;
    int m_timeWidth = 0; // of m_time, measured when it changes
    mutable int m_flameWidth = -1;
    // Laid out once (the time: when it changes), so that a step of the flame only
    // draws glyphs: drawing the strings laid them out again at every step.
    mutable QStaticText m_flameText;
    QStaticText m_timeText;
    bool m_highlighted = false;
    bool m_hovered = false;
    bool m_pressed = false;
    QColor m_background;
    QImage m_backdrop;
    double m_shade = 0;
};
