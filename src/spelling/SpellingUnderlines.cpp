// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellingUnderlines.h"

#include "SpellingMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtMath>

#include <cmath>
#include <memory>

namespace {

constexpr qreal wavePeriod = 4;
constexpr qreal waveHeight = 2;
// The picture's width in points: a whole number of periods, so that a wave longer
// than one picture goes on where the last piece ended.
constexpr qreal pictureWidth = 256 * wavePeriod;
// A wave's box is one pixel taller than its swing, for the line's own width.
constexpr qreal boxHeight = waveHeight + 1;

// The result is in the edit's coordinates and is drawn unchanged, so the lines fit only while this
// item shares the edit's origin.
QRectF rectangleAt(QQuickItem* edit, int position)
{
    QRectF rect;
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, position));
    return rect;
}

// A wave from x0 to x1 with its top at y, in pieces at most a picture wide.
void addWave(QList<QRectF>& waves, qreal x0, qreal x1, qreal y)
{
    for (qreal x = x0; x < x1; x += pictureWidth)
        waves.append(QRectF(x, y, std::min(pictureWidth, x1 - x), boxHeight));
}

// The long wave in white at the pixel ratio (the nodes tint it): a zigzag that
// starts at its foot and rises and falls by waveHeight every half period.
QImage wavePicture(qreal ratio)
{
    QImage image(
        QSize(qCeil(pictureWidth * ratio), qCeil(boxHeight * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QPolygonF zigzag;
    for (int i = 0; i <= int(pictureWidth / (wavePeriod / 2)); ++i)
        zigzag.append(QPointF(i * wavePeriod / 2, i % 2 ? 0.5 : 0.5 + waveHeight));
    painter.drawPolyline(zigzag);
    return image;
}

// The waves of one item: one image node per box, all sharing the picture, tinted
// to the mark colour. Made and deleted on the render thread with the scene.
class WavesNode : public QSGNode {
public:
    QColor color;
    qreal ratio = 0;
    std::unique_ptr<QSGTexture> texture;
};

QImage tinted(const QImage& white, const QColor& color)
{
    QImage image = white;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

} // namespace

SpellingUnderlines::SpellingUnderlines(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph would not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

void SpellingUnderlines::setMarks(SpellingMarks* marks)
{
    if (m_marks == marks)
        return;
    m_marks = marks;
    reconnect();
    Q_EMIT marksChanged();
}

void SpellingUnderlines::setTextEdit(QQuickItem* textEdit)
{
    if (m_textEdit == textEdit)
        return;
    m_textEdit = textEdit;
    reconnect();
    Q_EMIT textEditChanged();
}

void SpellingUnderlines::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    // A colour leaves the segments as they are, so repainting is enough.
    update();
    Q_EMIT colorChanged();
}

void SpellingUnderlines::reconnect()
{
    // Otherwise a replaced object would go on triggering work here.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // Marks and text move together; both are redrawn on the next frame.
    if (m_marks)
        m_connections.append(connect(m_marks, &SpellingMarks::redrawn, this, &SpellingUnderlines::schedule));
    if (m_textEdit) {
        // Connected by name, since QQuickItem declares no content size or text signal to point to.
        for (const char* signal :
            {SIGNAL(contentSizeChanged()), SIGNAL(widthChanged()), SIGNAL(textChanged())})
            m_connections.append(connect(m_textEdit, signal, this, SLOT(schedule())));
    }
    // Needed also when either was set to null, so that the old lines are cleared.
    polish();
}

void SpellingUnderlines::updatePolish()
{
    QList<QRectF> waves;
    int count = 0;
    if (m_marks && m_textEdit) {
        const QList<SpellWords::Range> ranges = m_marks->marks();
        if (!ranges.isEmpty()) {
            const QFontMetricsF metrics(m_textEdit->property("font").value<QFont>());
            const qreal lineWidth = m_textEdit->width();
            for (const SpellWords::Range& range : ranges) {
                const QRectF first = rectangleAt(m_textEdit, range.start);
                const QRectF last = rectangleAt(m_textEdit, range.end());
                const qreal below = metrics.ascent() + metrics.underlinePos();
                if (qFuzzyCompare(first.y() + 1, last.y() + 1)) {
                    addWave(waves, first.x(), last.x(), first.y() + below);
                } else {
                    // A word broken over two lines.
                    addWave(waves, first.x(), lineWidth, first.y() + below);
                    addWave(waves, 0, last.x(), last.y() + below);
                }
                ++count;
            }
        }
    }
    if (waves == m_waves && count == m_count)
        return;
    m_waves = std::move(waves);
    update();
    if (m_count != count) {
        m_count = count;
        Q_EMIT countChanged();
    }
}

void SpellingUnderlines::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // The picture is drawn at the screen's pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

QSGNode* SpellingUnderlines::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_waves.isEmpty() || !window()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<WavesNode*>(oldNode);
    if (!node)
        node = new WavesNode;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (!node->texture || node->ratio != ratio || node->color != m_color) {
        // The colour is in the picture: the software backend draws an image node's
        // texture as it is.
        node->texture.reset(window()->createTextureFromImage(tinted(wavePicture(ratio), m_color)));
        node->ratio = ratio;
        node->color = m_color;
        while (QSGNode* old = node->firstChild()) {
            node->removeChildNode(old);
            delete old;
        }
    }
    while (node->childCount() > m_waves.size()) {
        QSGNode* last = node->lastChild();
        node->removeChildNode(last);
        delete last;
    }
    while (node->childCount() < m_waves.size()) {
        QSGImageNode* wave = window()->createImageNode();
        wave->setFlag(QSGNode::OwnedByParent);
        wave->setTexture(node->texture.get());
        wave->setFiltering(QSGTexture::Nearest);
        node->appendChildNode(wave);
    }
    QSGNode* child = node->firstChild();
    for (const QRectF& box : std::as_const(m_waves)) {
        auto* wave = static_cast<QSGImageNode*>(child);
        // Whole pixels, so that the picture's pixels land on the screen's as drawn.
        const QRectF rect(
            QPointF(std::round(box.x() * ratio) / ratio, std::round(box.y() * ratio) / ratio), box.size());
        wave->setRect(rect);
        wave->setSourceRect(QRectF(0, 0, box.width() * ratio, box.height() * ratio));
        child = child->nextSibling();
    }
    return node;
}
