// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandWindowExport.h"

#include "DesktopLogging.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef TOVRA_XDG_FOREIGN
#include "xdg-foreign-unstable-v2-client-protocol.h"

#include <QDeadlineTimer>
#include <qpa/qplatformnativeinterface.h>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>
#endif

namespace {
// Gets a handle from the Wayland compositor by which another process can name a window as its
// dialog's parent, and keeps the protocol objects behind it alive. exportWindow() makes two round
// trips on a private event queue under one shared deadline: the first finds the exporter, the
// second brings the handle. A failure on the way gives null and a log line from sayOnce(), which
// speaks only the first time in a process. Without xdg-foreign support in the build the result is
// always null.
void sayOnce(const char* why)
{
    static bool said = false;
    if (said)
        return;
    said = true;
    qCInfo(lcDesktop, "The file chooser opens without a parent window: %s", why);
}
}

#ifdef TOVRA_XDG_FOREIGN

// Everything lives on a queue of its own, which only this code dispatches: Qt's
// own queue, and whatever Qt is waiting for, are left alone.
struct WaylandWindowExport::Protocol {
    // Borrowed from Qt: it is flushed in the destructor but never disconnected.
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    // Objects created through this wrapper start out on the private queue, so none of their events
    // can land on Qt's queue first.
    wl_display* wrapper = nullptr;
    wl_registry* registry = nullptr;
    zxdg_exporter_v2* exporter = nullptr;
    zxdg_exported_v2* exported = nullptr;
    QString handle;

    // Proxies go before the queue they are attached to, and the flush follows the destroy requests
    // so that they reach the compositor. Members can be null, as exportWindow() may give up
    // half-way.
    ~Protocol()
    {
        if (exported)
            zxdg_exported_v2_destroy(exported);
        if (exporter)
            zxdg_exporter_v2_destroy(exporter);
        if (registry)
            wl_registry_destroy(registry);
        if (wrapper)
            wl_proxy_wrapper_destroy(wrapper);
        if (display)
            wl_display_flush(display);
        if (queue)
            wl_event_queue_destroy(queue);
    }

    // Sends what is pending and dispatches this queue until the compositor has
    // answered all of it, or the time is up.
    bool roundtrip(const QDeadlineTimer& deadline)
    {
        bool done = false;
        static const wl_callback_listener listener {
            [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; },
        };
        // The compositor handles requests in order, so the answer to this sync comes after the
        // events of all earlier requests.
        wl_callback* callback = wl_display_sync(wrapper);
        wl_callback_add_listener(callback, &listener, &done);
        bool broken = false;
        while (!done && !broken) {
            // Non-zero means that events already wait on this queue; they must be dispatched
            // before reading can be prepared. After a zero, each path must read or cancel, or
            // other threads reading the display would be blocked.
            if (wl_display_prepare_read_queue(display, queue) != 0) {
                broken = wl_display_dispatch_queue_pending(display, queue) < 0;
                continue;
            }
            // EAGAIN only means that the socket is full for now, so the wait goes on.
            if (wl_display_flush(display) < 0 && errno != EAGAIN) {
                wl_display_cancel_read(display);
                break;
            }
            pollfd fd {wl_display_get_fd(display), POLLIN, 0};
            // Worked out anew on each turn, so a signal or traffic for other queues does not
            // extend the deadline.
            const qint64 left = deadline.remainingTime();
            const int ready = left > 0 ? poll(&fd, 1, int(left)) : 0;
            if (ready <= 0) {
                wl_display_cancel_read(display);
                if (ready < 0 && errno == EINTR)
                    continue;
                break;
            }
            // Reading sorts events into all queues, but only this one is dispatched; Qt's wait for
            // Qt.
            broken = wl_display_read_events(display) < 0
                || wl_display_dispatch_queue_pending(display, queue) < 0;
        }
        // The listener's data is the local variable done, so the callback must not outlive this
        // call, even after a timeout.
        wl_callback_destroy(callback);
        return done;
    }
};

namespace {
const wl_registry_listener registryListener {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* protocol = static_cast<WaylandWindowExport::Protocol*>(data);
        if (!protocol->exporter && std::strcmp(interface, zxdg_exporter_v2_interface.name) == 0)
            protocol->exporter = static_cast<zxdg_exporter_v2*>(
                wl_registry_bind(registry, name, &zxdg_exporter_v2_interface, 1));
    },
    [](void*, wl_registry*, uint32_t) {},
};
const zxdg_exported_v2_listener exportedListener {
    [](void* data, zxdg_exported_v2*, const char* handle) {
        static_cast<WaylandWindowExport::Protocol*>(data)->handle = QString::fromUtf8(handle);
    },
};
}

std::unique_ptr<WaylandWindowExport> WaylandWindowExport::exportWindow(QWindow* window)
{
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display
        = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    auto* surface
        = native ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window)) : nullptr;
    if (!display || !surface) {
        sayOnce("its window has no Wayland surface");
        return nullptr;
    }
    const QDeadlineTimer deadline(answerTimeoutMs);
    auto protocol = std::make_unique<Protocol>();
    protocol->display = display;
    protocol->queue = wl_display_create_queue(display);
    protocol->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(protocol->wrapper), protocol->queue);
    protocol->registry = wl_display_get_registry(protocol->wrapper);
    // The listeners keep this raw pointer. It stays valid when the unique_ptr is moved, as the
    // object itself does not move.
    wl_registry_add_listener(protocol->registry, &registryListener, protocol.get());
    if (!protocol->roundtrip(deadline)) {
        sayOnce("the compositor did not answer in time");
        return nullptr;
    }
    if (!protocol->exporter) {
        sayOnce("the compositor offers no xdg-foreign exporter");
        return nullptr;
    }
    protocol->exported = zxdg_exporter_v2_export_toplevel(protocol->exporter, surface);
    zxdg_exported_v2_add_listener(protocol->exported, &exportedListener, protocol.get());
    if (!protocol->roundtrip(deadline) || protocol->handle.isEmpty()) {
        sayOnce("the compositor gave no handle for its window in time");
        return nullptr;
    }
    // Taken out before the call: the order of evaluating arguments is not fixed, and protocol is
    // empty once moved from.
    QString handle = protocol->handle;
    return std::unique_ptr<WaylandWindowExport>(
        new WaylandWindowExport(std::move(protocol), std::move(handle)));
}

#else

// Empty but complete, as deleting it through a unique_ptr requires.
struct WaylandWindowExport::Protocol { };

std::unique_ptr<WaylandWindowExport> WaylandWindowExport::exportWindow(QWindow* window)
{
    if (window && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        sayOnce("this build has no xdg-foreign support");
    return nullptr;
}

#endif

WaylandWindowExport::WaylandWindowExport(std::unique_ptr<Protocol> protocol, QString handle)
    : m_protocol(std::move(protocol))
    , m_handle(std::move(handle))
{
}

// Defaulted here, where Protocol is a complete type. Destroying it also withdraws the export, so
// the handle is valid only as long as this object.
WaylandWindowExport::~WaylandWindowExport() = default;
