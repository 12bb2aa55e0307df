// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockListScroll.h"

#include <algorithm>

BlockListScroll::BlockListScroll(QObject* parent)
    : QObject(parent)
{
}

qreal BlockListScroll::clamped(qreal y, qreal originY, qreal contentHeight, qreal viewHeight)
{
    // The origin is applied last and so wins: a content of 300 in a view of 500 gives -200, raised
    // to an origin of 0.
    return std::max(originY, std::min(y, originY + contentHeight - viewHeight));
}

qreal BlockListScroll::revealing(qreal top, qreal bottom, qreal contentY, qreal viewHeight)
{
    // With a view of 500 at 0, a bottom at 600 is past 476, so the view scrolls to 124.
    if (bottom > contentY + viewHeight - bottomClearance)
        return bottom - viewHeight + bottomClearance;
    if (top < contentY + topClearance)
        return top - topClearance;
    return contentY;
}

bool BlockListScroll::isNearView(qreal top, qreal height, qreal viewHeight)
{
    return top + height > -viewHeight && top < 2 * viewHeight;
}

qreal BlockListScroll::verticalMoveStarts(qreal sceneX)
{
    // Only the first move of a series sets the column.
    if (m_column < 0)
        m_column = sceneX;
    m_moving = true;
    return m_column;
}

void BlockListScroll::verticalMoveEnds()
{
    m_moving = false;
}

void BlockListScroll::caretMoved()
{
    // While m_moving is set, the caret's own jump to the new block must not clear the column.
    if (!m_moving)
        m_column = -1;
}

void BlockListScroll::rowsAboutToBeInserted(bool atBeginning)
{
    m_restingAtTop = atBeginning;
}

bool BlockListScroll::keepsBeginning(int first) const
{
    return first == 0 && m_restingAtTop;
}
