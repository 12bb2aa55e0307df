// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimerLabelWindow.h"

#include "Icons.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Paints the flame and the time into a small raster window and reports hovering and clicks on it.
// The setters store a value, return early when it is unchanged, and otherwise ask repaintIfShown()
// for an update; paint() later draws from the stored state alone. Text is measured and laid out
// ahead of painting, so changing the flame's opacity costs no new layout. The widths given to the
// outside and the positions used in paint() come from the same constants and measurements, so they
// must change together.
constexpr int padding = 6;
constexpr int spacing = 6;
constexpr int flameSize = 12;
constexpr int timeSize = 11;
const QColor ink = QColor::fromRgbF(1, 1, 1, 0.85f);
}

TimerLabelWindow::TimerLabelWindow(QWindow* parent)
    : QRasterWindow(parent)
    , m_background(QColor::fromRgbF(0.12f, 0.11f, 0.10f))
{
    setCursor(Qt::PointingHandCursor);
}

// 12 * 1.2 is 14.4, which rounds to 14 pixels. Measuring, layout and painting all take the font
// from here, so the measured width fits the drawn glyph.
QFont TimerLabelWindow::flameFont() const
{
    QFont font(Icons::fontFamily());
    // As the Icon item draws it: a little larger than the text size.
    font.setPixelSize(qRound(flameSize * 1.2));
    return font;
}

QFont TimerLabelWindow::timeFont() const
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(timeSize);
    font.setWeight(QFont::Medium);
    return font;
}

int TimerLabelWindow::flameWidth() const
{
    // -1 means not measured yet; the result is then kept for the life of the window.
    if (m_flameWidth < 0)
        m_flameWidth
            = QFontMetrics(flameFont()).horizontalAdvance(Icons::glyph(QStringLiteral("flame.fill")));
    return m_flameWidth;
}

int TimerLabelWindow::naturalWidth() const
{
    // The gap counts only beside a time: 12 plus the flame without one, 18 plus flame and time
    // with one.
    int width = 2 * padding + flameWidth();
    if (!m_time.isEmpty())
        width += spacing + m_timeWidth;
    return width;
}

int TimerLabelWindow::widestWidth() const
{
    // Digits may differ in width in a proportional font, so four of the widest are assumed,
    // whatever the time reads.
    const QFontMetrics metrics(timeFont());
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    // Up to 99:59.
    return 2 * padding + flameWidth() + spacing + 4 * digit + metrics.horizontalAdvance(QLatin1Char(':'));
}

bool TimerLabelWindow::hasBackdrop() const
{
    // Compared in the window's own units, not in pixels: an image 200 pixels wide at ratio 2
    // covers a label 100 wide.
    const QSizeF covered = m_backdrop.deviceIndependentSize();
    return !m_backdrop.isNull() && covered.width() >= width() && covered.height() >= height();
}

void TimerLabelWindow::setFlameOpacity(double opacity)
{
    if (qFuzzyCompare(m_flameOpacity, opacity))
        return;
    m_flameOpacity = opacity;
    repaintIfShown();
}

void TimerLabelWindow::setTime(const QString& time)
{
    if (m_time == time)
        return;
    m_time = time;
    m_timeWidth = time.isEmpty() ? 0 : QFontMetrics(timeFont()).horizontalAdvance(time);
    m_timeText = QStaticText(time);
    m_timeText.setTextFormat(Qt::PlainText);
    // Prepared with the font that paint() sets; with another font the text would be laid out again
    // when drawn.
    m_timeText.prepare(QTransform(), timeFont());
    repaintIfShown();
}

void TimerLabelWindow::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    repaintIfShown();
}

void TimerLabelWindow::setBackground(const QColor& colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    repaintIfShown();
}

void TimerLabelWindow::setBackdrop(const QImage& pixels)
{
    // QImage compares the contents, so a fresh copy of the same pixels causes no repaint.
    if (m_backdrop == pixels)
        return;
    m_backdrop = pixels;
    repaintIfShown();
}

void TimerLabelWindow::setShade(double shade)
{
    // qFuzzyCompare() is relative and does not work against 0, the usual shade, so both sides are
    // moved up by 1.
    if (qFuzzyCompare(m_shade + 1, shade + 1))
        return;
    m_shade = shade;
    repaintIfShown();
}

void TimerLabelWindow::repaintIfShown()
{
    // A label not on screen paints nothing: closed to the tray, the main window is
    // hidden, but its child window still counts as exposed, and Qt would paint and
    // flush it ten times a second while the flame breathes. It is painted whole
    // when it is exposed again.
    const QWindow* main = parent();
    if (isExposed() && (!main || main->isExposed()))
        update();
}

void TimerLabelWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter);
}

void TimerLabelWindow::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Black over the label at m_shade: its own colours darkened by as much.
    const auto shaded = [this](const QColor& colour) {
        // At a shade of 0.25 each colour channel keeps 0.75 of its value; alpha is left alone, so
        // translucent marks stay as translucent.
        const float kept = float(1 - m_shade);
        return QColor::fromRgbF(
            colour.redF() * kept, colour.greenF() * kept, colour.blueF() * kept, colour.alphaF());
    };
    const QRectF box(0, 0, width(), height());
    // The backdrop is drawn as it is, without shaded(), or the darkening would be applied twice.
    if (hasBackdrop())
        painter.drawImage(QPointF(0, 0), m_backdrop);
    else
        painter.fillRect(box, shaded(m_background));
    if (m_hovered || m_highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shaded(QColor::fromRgbF(1, 1, 1, 0.08f)));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

    const int flameWidth = this->flameWidth();
    const int contentWidth = naturalWidth() - 2 * padding;
    // Flame and time are centred as one group: content 40 wide in a window 60 wide starts at 10.
    const qreal left = (width() - contentWidth) / 2.0;
    // Laid out at the first paint and kept, which is why the member is mutable.
    if (m_flameText.text().isEmpty()) {
        m_flameText = QStaticText(Icons::glyph(QStringLiteral("flame.fill")));
        m_flameText.setTextFormat(Qt::PlainText);
        m_flameText.prepare(QTransform(), flameFont());
    }

    // Each text centred on the label's height, as one line of its font.
    const auto top = [this](const QFont& font) { return (height() - QFontMetricsF(font).height()) / 2; };
    painter.setPen(shaded(ink));
    painter.setFont(flameFont());
    painter.setOpacity(m_flameOpacity);
    // The laid-out text can differ in width from the glyph's measured advance; half the difference
    // centres it in its place.
    painter.drawStaticText(
        QPointF(left + (flameWidth - m_flameText.size().width()) / 2, top(flameFont())), m_flameText);
    // Only the flame breathes; the time is drawn at full opacity.
    painter.setOpacity(1);
    if (!m_time.isEmpty()) {
        painter.setFont(timeFont());
        painter.drawStaticText(QPointF(left + flameWidth + spacing, top(timeFont())), m_timeText);
    }
}

bool TimerLabelWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const bool hovered = event->type() == QEvent::Enter;
        if (m_hovered != hovered) {
            // Stored before the signal goes out, so a slot that calls isHovered() reads the new
            // state.
            m_hovered = hovered;
            repaintIfShown();
            Q_EMIT hoveredChanged();
        }
    }
    // Enter and Leave are only observed; the base class still has to handle every event, painting
    // and mouse events among them.
    return QRasterWindow::event(event);
}

void TimerLabelWindow::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button clears the flag, so a left click interrupted that way does not
    // count.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TimerLabelWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs both press and release of the left button, with the release still inside the
    // label; dragging off it cancels.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && QRectF(0, 0, width(), height()).contains(event->position());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}
