#include "ReexposeFilter.h"

#include <QEvent>
#include <QQuickWindow>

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
            m_window->update();
            return true;
        }
        // Passed on, this expose is drawn before the GUI thread goes on.
        m_onScreen = true;
        m_drawnSize = m_window->size();
    }
    return false;
}
