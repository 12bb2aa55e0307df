// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FindMarks.h"

#include "FindInDocument.h"

#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QUuid>

namespace {

// Turns the finder's matches into coloured boxes behind a text edit, in two stages. Setters,
// finder and text edit signals and a change of visibility ask for a polish, where updatePolish()
// measures the text and rebuilds the box list. Only a changed list, or a new colour, asks for a
// repaint, where updatePaintNode() fits the rectangle nodes to the boxes. The box list is all the
// stages share, so painting never has to query the text edit.
QRectF rectangleAt(QQuickItem* edit, int position)
{
    QRectF rect;
    // Called by name because the edit is held as a plain QQuickItem; if the call fails, the
    // rectangle stays null.
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, position));
    return rect;
}

QUuid uuidOf(const QString& text)
{
    return text.isEmpty() ? QUuid() : QUuid::fromString(text);
}

constexpr qreal markOpacity = 0.28;
constexpr qreal currentOpacity = 0.8;

} // namespace

FindMarks::FindMarks(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode().
    setFlag(ItemHasContents, true);
}

void FindMarks::setFinder(FindInDocument* finder)
{
    if (m_finder == finder)
        return;
    m_finder = finder;
    reconnect();
    Q_EMIT finderChanged();
}

void FindMarks::setTextEdit(QQuickItem* textEdit)
{
    if (m_textEdit == textEdit)
        return;
    m_textEdit = textEdit;
    reconnect();
    Q_EMIT textEditChanged();
}

void FindMarks::setBlockId(const QString& id)
{
    if (m_blockId == id)
        return;
    m_blockId = id;
    polish();
    Q_EMIT blockIdChanged();
}

void FindMarks::setTodoId(const QString& id)
{
    if (m_todoId == id)
        return;
    m_todoId = id;
    polish();
    Q_EMIT todoIdChanged();
}

void FindMarks::setFrom(int from)
{
    if (m_from == from)
        return;
    m_from = from;
    polish();
    Q_EMIT fromChanged();
}

void FindMarks::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    // A colour moves no box, so a repaint is enough and the text is not measured again.
    update();
    Q_EMIT colorChanged();
}

void FindMarks::reconnect()
{
    // Connections to the former finder and text edit go first, or they would keep scheduling this
    // item and those still in use would be doubled.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_finder)
        m_connections.append(connect(m_finder, &FindInDocument::matchesChanged, this, &FindMarks::schedule));
    if (m_textEdit) {
        // String-based connections, since QQuickItem itself does not declare all of these signals.
        // Each can shift the glyphs while the matches stay as they are.
        for (const char* signal :
            {SIGNAL(contentSizeChanged()), SIGNAL(widthChanged()), SIGNAL(textChanged())})
            m_connections.append(connect(m_textEdit, signal, this, SLOT(schedule())));
    }
    polish();
}

void FindMarks::itemChange(ItemChange change, const ItemChangeData& data)
{
    // Shown again (a piece of a long text scrolled near the view, the bar opened):
    // the marks of this moment.
    if (change == ItemVisibleHasChanged)
        polish();
    QQuickItem::itemChange(change, data);
}

void FindMarks::updatePolish()
{
    QList<Box> boxes;
    // When any of these fails the list stays empty, which clears boxes drawn earlier.
    if (m_finder && m_textEdit && m_finder->active() && isVisible()) {
        const int length = m_textEdit->property("length").toInt();
        const QList<FindInDocument::Mark> marks
            = m_finder->marks({uuidOf(m_blockId), uuidOf(m_todoId)}, m_from, length);
        const qreal width = m_textEdit->width();
        for (qsizetype i = 0; i < marks.size() && i < drawnLimit; ++i) {
            const FindInDocument::Mark& mark = marks[i];
            const QRectF first = rectangleAt(m_textEdit, int(mark.start));
            // The position just after the match, so its x is the right edge of the last character.
            const QRectF last = rectangleAt(m_textEdit, int(mark.start + mark.length));
            const qreal height = first.height();
            // Adding 1 keeps the comparison usable on the first line, where y is 0 and
            // qFuzzyCompare would reject even a tiny difference.
            if (qFuzzyCompare(first.y() + 1, last.y() + 1)) {
                boxes.append({QRectF(first.x(), first.y(), std::max<qreal>(2, last.x() - first.x()), height),
                    mark.current});
            } else {
                // A match broken over lines: to the end of the first, whole lines
                // between, and the start of the last.
                boxes.append({QRectF(first.x(), first.y(), width - first.x(), height), mark.current});
                const qreal between = last.y() - (first.y() + height);
                if (between > 0.5)
                    boxes.append({QRectF(0, first.y() + height, width, between), mark.current});
                boxes.append({QRectF(0, last.y(), last.x(), last.height()), mark.current});
            }
        }
    }
    const int count = int(boxes.size());
    // A polish that changes nothing ends here, without a repaint.
    if (boxes == m_boxes)
        return;
    m_boxes = std::move(boxes);
    update();
    if (m_count != count) {
        m_count = count;
        Q_EMIT countChanged();
    }
}

QSGNode* FindMarks::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_boxes.isEmpty() || !window()) {
        delete oldNode;
        return nullptr;
    }
    QSGNode* root = oldNode ? oldNode : new QSGNode;
    // One rectangle node per box, reused from frame to frame.
    int existing = root->childCount();
    while (existing > m_boxes.size()) {
        // removeChildNode() only detaches the node, so it has to be deleted by hand.
        QSGNode* child = root->lastChild();
        root->removeChildNode(child);
        delete child;
        --existing;
    }
    while (existing < m_boxes.size()) {
        QSGRectangleNode* node = window()->createRectangleNode();
        // Lets deleting the root, as done above when no boxes are left, free its rectangles too.
        node->setFlag(QSGNode::OwnedByParent);
        root->appendChildNode(node);
        ++existing;
    }
    QColor mark = m_color;
    // Replaces the alpha of the colour property rather than scaling it.
    mark.setAlphaF(float(markOpacity));
    QColor current = m_color;
    current.setAlphaF(float(currentOpacity));
    QSGNode* child = root->firstChild();
    for (const Box& box : std::as_const(m_boxes)) {
        // The cast holds because the root only ever gets rectangle nodes, and the loops above left
        // exactly one for each box.
        auto* node = static_cast<QSGRectangleNode*>(child);
        node->setRect(box.rect.adjusted(-1, 0, 1, 0));
        node->setColor(box.current ? current : mark);
        child = child->nextSibling();
    }
    return root;
}
