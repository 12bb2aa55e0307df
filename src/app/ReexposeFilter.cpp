// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReexposeFilter.h"

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSGRendererInterface>

#include <limits>

namespace {

// Above everything in the window, a clear rectangle over it: when it
// changes, the software renderer paints again all that lies below it there, and
// puts that on screen. It takes no input.
class RepaintItem : public QQuickItem {
public:
    explicit RepaintItem(QQuickItem* parent)
        : QQuickItem(parent)
    {
        setFlag(ItemHasContents, true);
        setZ(std::numeric_limits<float>::max());
        setEnabled(false);
    }

    void repaint(const QRect& rect)
    {
        setPosition(rect.topLeft());
        setSize(rect.size());
        update();
    }

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGRectangleNode*>(oldNode);
        if (!node) {
            node = window()->createRectangleNode();
            node->setColor(Qt::transparent);
        }
        node->setRect(QRectF(QPointF(0, 0), size()));
        node->markDirty(QSGNode::DirtyMaterial);
        return node;
    }
};

} // namespace

ReexposeFilter* ReexposeFilter::install(QQuickWindow* window)
{
    return new ReexposeFilter(window);
}

ReexposeFilter::ReexposeFilter(QQuickWindow* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool ReexposeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Hide) {
        m_onScreen = false;
    } else if (event->type() == QEvent::Expose) {
        // An expose of a window that is not exposed takes it off screen: the render
        // loop must hear of it, and the next expose is a first one again.
        if (!m_window->isExposed()) {
            m_onScreen = false;
            return false;
        }
        // A new size must be drawn before the window shows it, or it would show the
        // old frame stretched or cut.
        if (m_onScreen && m_window->size() == m_drawnSize) {
            const QSGRendererInterface* renderer = m_window->rendererInterface();
            if (renderer && renderer->graphicsApi() == QSGRendererInterface::Software) {
                if (!m_repaint)
                    m_repaint = new RepaintItem(m_window->contentItem());
                static_cast<RepaintItem*>(m_repaint.data())->repaint(QRect(QPoint(0, 0), m_window->size()));
            }
            m_window->update();
            return true;
        }
        // Passed on, this expose is drawn before the GUI thread goes on.
        m_onScreen = true;
        m_drawnSize = m_window->size();
    }
    return false;
}
