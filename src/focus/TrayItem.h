// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FlameIconCache.h"
#include "SparkCapture.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QTimer>
#include <memory>

class AppState;
class PomodoroTimer;
class QMenu;

class QSystemTrayIcon;

// The timer's place outside the main window: a tray icon with the flame (resting
// while the focus timer is stopped, breathing while it runs, the time in its
// tooltip) and a menu, and the focus panel, a small frameless window that opens
// beside the icon. The main window's own label shows the same flame, stepped by
// the same value (flameOpacity), with the time beside it, and opens the panel
// through togglePanelBelow(): the same window, or on Wayland a popup inside the
// main window (FocusPanelHost). Both show the one PomodoroView with the one
// capture, so a note typed in one is there in the other.
class TrayItem : public QObject {
    Q_OBJECT
    // A tray icon is shown: closing the main window then keeps the app in the tray.
    Q_PROPERTY(bool isTrayAvailable READ isTrayAvailable NOTIFY isTrayAvailableChanged)
    // The flame's opacity now, stepped a few times a second while the timer runs
    // and held still otherwise; the tray icon and the window's label both show it.
    Q_PROPERTY(double flameOpacity READ flameOpacity NOTIFY flameOpacityChanged)
    // The panel is open in either of its hosts.
    Q_PROPERTY(bool isPanelOpen READ isPanelOpen NOTIFY isPanelOpenChanged)
    // The note being typed into the panel and the last capture, shared by its hosts.
    Q_PROPERTY(SparkCapture* capture READ capture CONSTANT)
    // Where the popup inside the main window shows, in the window's coordinates
    // (empty while it is closed).
    Q_PROPERTY(QRect inWindowPanelGeometry READ inWindowPanelGeometry NOTIFY inWindowPanelGeometryChanged)

public:
    // Redraws of the breathing flame, per second.
    static constexpr int breathRedrawsPerSecond = 10;
    // A click that takes the focus away from the open panel closes it; when that
    // click lands on the icon or label, it must not open the panel again at once.
    static constexpr int reopenGuardMs = 300;

    // The timer may be null (a test without a tray): then no icon is shown.
    TrayItem(PomodoroTimer* timer, QQmlEngine* engine, QObject* parent = nullptr);
    ~TrayItem() override;

    // Shows the icon when the desktop has a tray (isTrayAvailable then turns true).
    // Asking takes round trips to the session bus and the X server, 5 to 30 ms at
    // start-up, so the app does it once its window is on screen.
    void showInTray();
    // Where the panel's captures go.
    void setAppState(AppState* appState);

    [[nodiscard]] bool isTrayAvailable() const { return m_isTrayAvailable; }
    [[nodiscard]] bool isPanelOpen() const;
    [[nodiscard]] double flameOpacity() const { return m_flameOpacity; }
    [[nodiscard]] QQuickWindow* panelWindow() const { return m_panel; }
    [[nodiscard]] QSystemTrayIcon* trayIcon() const { return m_tray.get(); }
    [[nodiscard]] SparkCapture* capture() { return &m_capture; }
    [[nodiscard]] QRect inWindowPanelGeometry() const { return m_inWindowPanelGeometry; }

    // Opens the panel beside a rectangle in screen coordinates, or closes it.
    void togglePanelAt(const QRect& anchor);
    Q_INVOKABLE void togglePanelBelow(QQuickItem* anchor);
    Q_INVOKABLE void closePanel();
    // The popup inside the main window tells whether it shows, and where.
    Q_INVOKABLE void setInWindowPanelOpen(bool open, const QRectF& geometry = QRectF());
    // Where that popup goes, in the window's coordinates, under the anchor item.
    Q_INVOKABLE [[nodiscard]] QRect inWindowPanelPlace(
        QQuickItem* anchor, int panelWidth, int panelHeight, int windowWidth, int windowHeight) const;

Q_SIGNALS:
    void isTrayAvailableChanged();
    void isPanelOpenChanged();
    void flameOpacityChanged();
    void showWindowRequested();
    void newDocumentRequested();
    void aboutRequested();
    void quitRequested();
    // The popup inside the main window is to open or to close.
    void inWindowPanelOpenRequested();
    void inWindowPanelCloseRequested();
    void inWindowPanelGeometryChanged();

private:
    void buildMenu();
    void onRunningChanged();
    void updateFlame();
    void updateToolTip();
    void onTrayActivated(int reason);
    [[nodiscard]] bool ensurePanel();
    void placePanel();
    void onPanelActiveChanged();

    QPointer<PomodoroTimer> m_timer;
    QPointer<QQmlEngine> m_engine;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<QMenu> m_menu;
    FlameIconCache m_icons;
    int m_shownLevel = -1;
    double m_flameOpacity = 0.8;
    QTimer m_breathTimer;
    QElapsedTimer m_runningSince;
    QPointer<QQuickWindow> m_panel;
    QRect m_anchor;
    QElapsedTimer m_closedByFocusLoss;
    bool m_isTrayAvailable = false;
    SparkCapture m_capture;
    bool m_inWindowPanelOpen = false;
    QRect m_inWindowPanelGeometry;
};
