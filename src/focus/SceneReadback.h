// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>

#include <QQuickItem>

class QQuickWindow;

// The pixels a Qt Quick window drew in one small rectangle of its scene, read back
// after each frame it renders (before the frame goes on screen). A native child
// window over that rectangle paints them as its own background, so that it looks
// transparent over whatever the scene shows below it (a picture, scrolled text)
// on X11, where a child window cannot be translucent without a compositor. The
// child then repaints by itself, and the scene is drawn no more often than it
// would be without the child.
//
// Under OpenGL the pixels are read from the frame once it is drawn. Qt Quick's
// software backend paints each frame into the window's backing store, only where
// something changed: a node above every other one, over the rectangle, copies the
// rectangle from there whenever anything below it was painted again. Under
// another renderer nothing is read and the child keeps its plain colour.
class SceneReadback : public QObject {
    Q_OBJECT

public:
    explicit SceneReadback(QQuickWindow* window, QObject* parent = nullptr);
    ~SceneReadback() override;

    // The rectangle to read, in the scene's coordinates (points); empty: none.
    void setRect(const QRect& rect);

Q_SIGNALS:
    // On the GUI thread: the pixels of the rectangle at the window's pixel ratio.
    void pixelsRead(const QImage& pixels);

public:
    // What the render thread reads and posts to; it outlives this object for as
    // long as a frame being drawn still holds it.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QMetaObject::Connection m_connection;
    // Software backend: the item over the rectangle whose node copies it.
    QPointer<QQuickItem> m_probe;
};
