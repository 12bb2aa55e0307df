#include "SceneReadback.h"

#include <QMutex>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

struct SceneReadback::Shared {
    QMutex mutex;
    QRect rect; // guarded by mutex
    SceneReadback* owner = nullptr; // guarded by mutex; null once it is gone
};

namespace {

// On the render thread, once the scene is drawn and before it is swapped: the
// rectangle's pixels, or a null image.
QImage readPixels(QQuickWindow* window, const QRect& rect)
{
    const QSGRendererInterface* renderer = window->rendererInterface();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (rect.isEmpty() || !renderer || renderer->graphicsApi() != QSGRendererInterface::OpenGL || !context)
        return {};
    // The frame's size in pixels, as the swap chain takes it from the window.
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QSize frame = window->size() * ratio;
    const QRect pixels
        = QRect(QPoint(qRound(rect.x() * ratio), qRound(rect.y() * ratio)), rect.size() * ratio)
              .intersected(QRect(QPoint(0, 0), frame));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels.size(), QImage::Format_RGBX8888);
    window->beginExternalCommands();
    QOpenGLFunctions* gl = context->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL counts rows from the bottom.
    gl->glReadPixels(pixels.x(), frame.height() - pixels.y() - pixels.height(), pixels.width(),
        pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    window->endExternalCommands();
    // Upside down, and in the format the label's window paints in: converted here,
    // off the GUI thread, rather than at every step of the flame.
    image = std::move(image).mirrored(false, true).convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}
}

SceneReadback::SceneReadback(QQuickWindow* window, QObject* parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    if (!window)
        return;
    m_connection = connect(
        window, &QQuickWindow::afterRendering, window,
        [window, shared = m_shared] {
            QRect rect;
            {
                const QMutexLocker lock(&shared->mutex);
                if (!shared->owner)
                    return;
                rect = shared->rect;
            }
            const QImage image = readPixels(window, rect);
            if (image.isNull())
                return;
            // Posted while the owner surely lives; an owner gone by the time the
            // event is due never gets it.
            const QMutexLocker lock(&shared->mutex);
            if (SceneReadback* owner = shared->owner)
                QMetaObject::invokeMethod(
                    owner, [owner, image] { Q_EMIT owner->pixelsRead(image); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

SceneReadback::~SceneReadback()
{
    disconnect(m_connection);
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->owner = nullptr;
}

void SceneReadback::setRect(const QRect& rect)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->rect = rect;
}
