/*
 * Draws a zigzag under each marked word with a single scene graph node. Signals of the marks and
 * the text edit lead to a polish, where updatePolish asks for the ranges and their rectangles and
 * turns them into line segments. If these differ from the last ones, an update is requested and
 * updatePaintNode copies them into the node. The stored segments and colour are all that passes
 * from the first step to the second.
 */
#include "SpellingUnderlines.h"

#include "SpellingMarks.h"

#include <QFontMetricsF>
#include <QQuickTextDocument>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QTextDocument>

#include <cmath>

namespace {

// Each stroke covers half a period, 2 across and 2 up or down, which gives slopes of 45 degrees.
constexpr qreal wavePeriod = 4;
constexpr qreal waveHeight = 2;

// The result is in the edit's coordinates and is drawn unchanged, so the lines fit only while this
// item shares the edit's origin.
QRectF rectangleAt(QQuickItem* edit, int position)
{
    QRectF rect;
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, position));
    return rect;
}

// A zigzag from x0 to x1 with its top at y.
void addWave(QList<QPointF>& segments, qreal x0, qreal x1, qreal y)
{
    // From 0 to 5 with y at 10 the strokes are (0, 12) to (2, 10), (2, 10) to (4, 12) and a
    // shortened (4, 12) to (5, 10). Nothing is added when x1 is not past x0.
    qreal x = x0;
    bool up = false;
    while (x < x1) {
        const qreal next = std::min(x + wavePeriod / 2, x1);
        segments.append(QPointF(x, up ? y : y + waveHeight));
        segments.append(QPointF(next, up ? y + waveHeight : y));
        x = next;
        up = !up;
    }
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
    QList<QPointF> segments;
    int count = 0;
    if (m_marks && m_textEdit) {
        const QList<SpellWords::Range> ranges = m_marks->marks();
        if (!ranges.isEmpty()) {
            const QFontMetricsF metrics(m_textEdit->property("font").value<QFont>());
            const qreal lineWidth = m_textEdit->width();
            for (const SpellWords::Range& range : ranges) {
                const QRectF first = rectangleAt(m_textEdit, range.start);
                const QRectF last = rectangleAt(m_textEdit, range.end());
                // Distance from the top of the line to the underline: with an ascent of 12 and an
                // underline position of 1 it is 13.
                const qreal below = metrics.ascent() + metrics.underlinePos();
                // qFuzzyCompare is no use around zero, where the first line can lie, so both sides
                // are raised by 1.
                if (qFuzzyCompare(first.y() + 1, last.y() + 1)) {
                    addWave(segments, first.x(), last.x(), first.y() + below);
                } else {
                    // A word broken over two lines.
                    addWave(segments, first.x(), lineWidth, first.y() + below);
                    addWave(segments, 0, last.x(), last.y() + below);
                }
                ++count;
            }
        }
    }
    // An unchanged result asks for no repaint.
    if (segments == m_segments && count == m_count)
        return;
    m_segments = std::move(segments);
    update();
    if (m_count != count) {
        // Stored before the signal, so a handler reads the new count.
        m_count = count;
        Q_EMIT countChanged();
    }
}

// Runs in the scene graph's sync step while the GUI thread waits, so the members can be read
// without a lock.
QSGNode* SpellingUnderlines::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_segments.isEmpty()) {
        // Returning null after deleting the node takes the last lines off the screen.
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        geometry->setLineWidth(1);
        node->setGeometry(geometry);
        // These flags make the node delete its geometry and material with itself.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGFlatColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    QSGGeometry* geometry = node->geometry();
    // One vertex for each point, two to a stroke as DrawLines expects, so 3 strokes take 6.
    geometry->allocate(int(m_segments.size()));
    QSGGeometry::Point2D* points = geometry->vertexDataAsPoint2D();
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        points[i].set(float(m_segments[i].x()), float(m_segments[i].y()));
    static_cast<QSGFlatColorMaterial*>(node->material())->setColor(m_color);
    // Without the dirty flags the renderer could go on using the earlier vertices and colour.
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}
