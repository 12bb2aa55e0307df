// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SceneReadback.h"

#include <QMutex>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

#include <limits>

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

// Posts the pixels to the owner, if it still lives (from any thread).
void post(const std::shared_ptr<SceneReadback::Shared>& shared, const QImage& image)
{
    // Posted while the owner surely lives; an owner gone by the time the event is
    // due never gets it.
    const QMutexLocker lock(&shared->mutex);
    if (SceneReadback* owner = shared->owner)
        QMetaObject::invokeMethod(
            owner, [owner, image] { Q_EMIT owner->pixelsRead(image); }, Qt::QueuedConnection);
}

// Software backend: drawn last, it paints nothing and copies what the frame has
// painted below it so far, the whole frame then, from the painter's image (the
// window's backing store). The renderer calls it only when something below it
// was painted again, or when it moved.
class ReadbackNode : public QSGRenderNode {
public:
    ReadbackNode(QQuickWindow* window, std::shared_ptr<SceneReadback::Shared> shared)
        : m_window(window)
        , m_shared(std::move(shared))
    {
    }

    QRect sceneRect; // set as the scene syncs, in points
    QSizeF size;

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(0, 0), size); }

    void render(const RenderState*) override
    {
        QSGRendererInterface* renderer = m_window->rendererInterface();
        auto* painter = renderer
            ? static_cast<QPainter*>(renderer->getResource(m_window, QSGRendererInterface::PainterResource))
            : nullptr;
        QPaintDevice* device = painter ? painter->device() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            return;
        const auto* frame = static_cast<const QImage*>(device);
        const qreal ratio = frame->devicePixelRatio();
        const QRect pixels = QRect(
            QPoint(qRound(sceneRect.x() * ratio), qRound(sceneRect.y() * ratio)), sceneRect.size() * ratio)
                                 .intersected(frame->rect());
        if (pixels.isEmpty())
            return;
        QImage image = frame->copy(pixels).convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        post(m_shared, image);
    }

private:
    QQuickWindow* m_window;
    std::shared_ptr<SceneReadback::Shared> m_shared;
};

// The item over the rectangle, above everything else in the window, popups and
// their dimming included. It takes no input.
class ReadbackProbe : public QQuickItem {
public:
    ReadbackProbe(QQuickItem* parent, std::shared_ptr<SceneReadback::Shared> shared)
        : QQuickItem(parent)
        , m_shared(std::move(shared))
    {
        setFlag(ItemHasContents, true);
        setZ(std::numeric_limits<float>::max());
        setEnabled(false);
    }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override
    {
        QQuickItem::geometryChange(newGeometry, oldGeometry);
        update();
    }

    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<ReadbackNode*>(oldNode);
        if (!node)
            node = new ReadbackNode(window(), m_shared);
        node->sceneRect = QRect(QPoint(qRound(x()), qRound(y())), QSize(qRound(width()), qRound(height())));
        node->size = size();
        // Moved or grown: copied again, with what lies below its new place.
        node->markDirty(QSGNode::DirtyMaterial);
        return node;
    }

private:
    std::shared_ptr<SceneReadback::Shared> m_shared;
};

} // namespace

SceneReadback::SceneReadback(QQuickWindow* window, QObject* parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    if (!window)
        return;
    const QSGRendererInterface* renderer = window->rendererInterface();
    if (renderer && renderer->graphicsApi() == QSGRendererInterface::Software) {
        m_probe = new ReadbackProbe(window->contentItem(), m_shared);
        m_probe->setVisible(false);
        return;
    }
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
            if (!image.isNull())
                post(shared, image);
        },
        Qt::DirectConnection);
}

SceneReadback::~SceneReadback()
{
    delete m_probe.data();
    disconnect(m_connection);
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->owner = nullptr;
}

void SceneReadback::setRect(const QRect& rect)
{
    {
        const QMutexLocker lock(&m_shared->mutex);
        m_shared->rect = rect;
    }
    if (m_probe) {
        m_probe->setPosition(rect.topLeft());
        m_probe->setSize(rect.size());
        m_probe->setVisible(!rect.isEmpty());
    }
}
