// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QQuickItem;
class QQuickWindow;

// Qt Quick draws a frame synchronously for every expose of a window, holding the GUI
// thread until it is on screen. That is right for the first one, so that a window
// never appears empty, but the window manager exposes a new window twice, and under
// software rendering the second full frame held the GUI thread for another 60 ms
// just as the user's first key arrived. A window that is exposed again at the size
// it last drew is instead redrawn on the next frame, like any other change.
//
// Qt Quick's software backend keeps its frame and paints only what changed: on its
// own render thread it puts on screen only what it painted, so the next frame
// would leave what another window uncovered as that window left it. There the
// window is marked to be painted again, whole, in the next frame.
class ReexposeFilter : public QObject {
    Q_OBJECT
public:
    // Filters the window's expose events for as long as it lives; owned by it.
    static ReexposeFilter* install(QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ReexposeFilter(QQuickWindow* window);

    QQuickWindow* m_window;
    // Set once an expose of the window went on to be drawn; cleared when it is hidden.
    bool m_onScreen = false;
    // The window's size at that expose.
    QSize m_drawnSize;
    // Software backend: what marks the window to be painted again.
    QPointer<QQuickItem> m_repaint;
};
