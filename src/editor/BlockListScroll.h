// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>

// How the column of blocks scrolls and where Up and Down put the caret: the view
// has the geometry and asks here what to do with it.
class BlockListScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    // What a caret kept in view stays clear of: the title-bar area over the top of
    // the column, and the bottom edge.
    static constexpr qreal topClearance = 56;
    static constexpr qreal bottomClearance = 24;

    explicit BlockListScroll(QObject* parent = nullptr);

    // A scroll position (contentY) within the content: a content shorter than the
    // view rests at its beginning.
    [[nodiscard]] Q_INVOKABLE static qreal clamped(
        qreal y, qreal originY, qreal contentHeight, qreal viewHeight);
    // The scroll position that shows [top, bottom) of the content clear of the top
    // and bottom, moving as little as it can (the bottom wins where both do not
    // fit): contentY itself when it shows it already.
    [[nodiscard]] Q_INVOKABLE static qreal revealing(
        qreal top, qreal bottom, qreal contentY, qreal viewHeight);

    // Whether a piece of a long text at top (in the view) with that height is
    // within a view's height of the view, and so drawn. A text field out of view
    // still puts some of its lines in the scene: the 60 pieces of 2 MB drew ten
    // times the glyphs the view shows, and every frame, one per key among them,
    // drew them all again.
    [[nodiscard]] Q_INVOKABLE static bool isNearView(qreal top, qreal height, qreal viewHeight);

    // Up or Down takes the caret into another block at sceneX: the horizontal
    // position to put it at, which is where the first of these moves started, so
    // that it does not drift over lines of different lengths.
    [[nodiscard]] Q_INVOKABLE qreal verticalMoveStarts(qreal sceneX);
    // The caret is in its new place; the moves that follow still keep the column.
    Q_INVOKABLE void verticalMoveEnds();
    // The caret moved: by anything but a vertical move, that ends the column.
    Q_INVOKABLE void caretMoved();

    // Rows are about to be inserted, the view resting at its beginning or not.
    Q_INVOKABLE void rowsAboutToBeInserted(bool atBeginning);
    // Rows were inserted from first on: whether the view goes back to its
    // beginning, so that a block inserted on top of a view resting there (a
    // heading given back when a banner goes) shows up instead of above the view.
    [[nodiscard]] Q_INVOKABLE bool keepsBeginning(int first) const;

private:
    qreal m_column = -1; // -1: no vertical move going on
    bool m_moving = false;
    bool m_restingAtTop = true;
};
