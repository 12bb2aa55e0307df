// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

class QWindow;

// A top-level window of this app exported for another process on Wayland
// (xdg-foreign): the desktop portal's file chooser sets itself on top of it and
// modal to it. The handle is valid while this object lives; keep it as long as the
// chooser is open. Where the compositor offers no exporter, the app runs on
// another platform, or the app was built without Wayland's pieces, there is no
// export (said once in the log).
class WaylandWindowExport {
public:
    // Waits at most this long for the compositor's answer, so a busy compositor
    // cannot hold up the window.
    static constexpr int answerTimeoutMs = 250;

    // The export of the window, or null.
    [[nodiscard]] static std::unique_ptr<WaylandWindowExport> exportWindow(QWindow* window);
    ~WaylandWindowExport();
    WaylandWindowExport(const WaylandWindowExport&) = delete;
    WaylandWindowExport& operator=(const WaylandWindowExport&) = delete;

    // The handle the compositor gave, never empty.
    [[nodiscard]] QString handle() const { return m_handle; }

    // The protocol objects behind the handle (opaque).
    struct Protocol;

private:
    explicit WaylandWindowExport(std::unique_ptr<Protocol> protocol, QString handle);

    std::unique_ptr<Protocol> m_protocol;
    QString m_handle;
};
