// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FocusInView.h"

#include <QQuickWindow>
#include <algorithm>

// Scrolls a Flickable whenever its window's focus moves to an item in its content. One connection
// follows the flickable from window to window; the other, renewed each time, listens to the
// current window and calls reveal. There the item's rectangle is mapped into content coordinates
// and widened by the margin, and this calculation picks the position, held between the content's
// two ends.
qreal FocusInView::contentYShowing(
    qreal contentY, qreal viewHeight, qreal contentHeight, qreal top, qreal bottom)
{
    qreal y = contentY;
    if (bottom - top > viewHeight || top < contentY)
        y = top;
    else if (bottom > contentY + viewHeight)
        y = bottom - viewHeight;
    return std::clamp(y, qreal(0), std::max(qreal(0), contentHeight - viewHeight));
}

void FocusInView::setFlickable(QQuickItem* flickable)
{
    if (m_flickable == flickable)
        return;
    disconnect(m_windowConnection);
    m_flickable = flickable;
    if (m_flickable)
        m_windowConnection
            = connect(m_flickable, &QQuickItem::windowChanged, this, &FocusInView::followWindow);
    // Called directly too, since a flickable already in a window sends no change; with none, it
    // just drops the old focus connection.
    followWindow();
    Q_EMIT flickableChanged();
}

void FocusInView::setMargin(qreal margin)
{
    // The 1 is added because qFuzzyCompare is no use when one value is 0.
    if (qFuzzyCompare(m_margin + 1, margin + 1))
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
}

void FocusInView::followWindow()
{
    disconnect(m_focusConnection);
    QQuickWindow* window = m_flickable ? m_flickable->window() : nullptr;
    if (!window)
        return;
    m_focusConnection = connect(window, &QQuickWindow::activeFocusItemChanged, this,
        [this, window] { reveal(window->activeFocusItem()); });
}

void FocusInView::reveal(QQuickItem* item)
{
    if (!m_flickable || !item)
        return;
    auto* content = m_flickable->property("contentItem").value<QQuickItem*>();
    if (!content || content == item || !content->isAncestorOf(item))
        return;
    const qreal viewHeight = m_flickable->height();
    const qreal contentHeight = m_flickable->property("contentHeight").toReal();
    // Content that fits has nowhere to scroll to.
    if (contentHeight <= viewHeight)
        return;
    const QRectF rect = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const qreal contentY = m_flickable->property("contentY").toReal();
    const qreal y = contentYShowing(
        contentY, viewHeight, contentHeight, rect.top() - m_margin, rect.bottom() + m_margin);
    if (!qFuzzyCompare(y + 1, contentY + 1))
        m_flickable->setProperty("contentY", y);
}
