// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TrayItem.h"

#include "FocusLogging.h"
#include "FocusPanelHost.h"
#include "FocusPanelPlacement.h"
#include "PomodoroTimer.h"
#include "TrayFlameOpacity.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

// Joins the focus timer to its tray icon, the flame's opacity and the focus panel. Timer signals
// start or stop a redraw timer, whose ticks compute the opacity and pass it on only when its level
// changes. Clicks on the icon or the label end in one toggle, which creates the panel window on
// first use, places it by the remembered anchor and shows it. A popup inside the main window can
// stand in for that window; it is opened and closed by signals and reports its state back. The
// flame works without a tray, so the tray pointer is tested before the icon or tooltip is touched.
const QString appName = QStringLiteral("Tovra");
const QUrl panelUrl(QStringLiteral("qrc:/Tovra/FocusPanelWindow.qml"));

// Tray panels are dark or light and say nothing of their text colour; the
// accent reads on both.
const QColor flameColour = QColor::fromRgbF(0.88f, 0.45f, 0.22f);

// The menu in the application's own dark look rather than the desktop's light default.
QPalette menuPalette()
{
    QPalette palette;
    const QColor background = QColor::fromRgbF(0.12f, 0.11f, 0.10f);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 235));
    palette.setColor(QPalette::Text, QColor(255, 255, 255, 235));
    palette.setColor(QPalette::ButtonText, QColor(255, 255, 255, 235));
    palette.setColor(QPalette::Highlight, flameColour);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 255, 255, 90));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 90));
    return palette;
}
}

TrayItem::TrayItem(PomodoroTimer* timer, QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_timer(timer)
    , m_engine(engine)
    , m_icons(flameColour)
{
    m_flameOpacity = TrayFlameOpacity::restingOpacity;
    // Ten redraws a second make an interval of 100 ms.
    m_breathTimer.setInterval(1000 / breathRedrawsPerSecond);
    connect(&m_breathTimer, &QTimer::timeout, this, &TrayItem::updateFlame);
    if (!m_timer)
        return;
    // The window's label breathes with or without a tray.
    connect(m_timer, &PomodoroTimer::isRunningChanged, this, &TrayItem::onRunningChanged);
}

void TrayItem::showInTray()
{
    // The test of m_tray makes a second call harmless: the icon, the menu and the connections are
    // made once.
    if (!m_timer || m_tray || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = std::make_unique<QSystemTrayIcon>();
    buildMenu();
    connect(m_tray.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(reason); });
    // Connected only here, since the tooltip has no use before there is an icon.
    connect(m_timer, &PomodoroTimer::timeRemainingChanged, this, &TrayItem::updateToolTip);
    onRunningChanged();
    m_tray->show();
    m_isTrayAvailable = true;
    Q_EMIT isTrayAvailableChanged();
}

TrayItem::~TrayItem()
{
    // The panel was made by the engine; it goes before the engine does.
    delete m_panel.data();
}

void TrayItem::setAppState(AppState* appState)
{
    m_capture.setAppState(appState);
}

bool TrayItem::isPanelOpen() const
{
    // Either host counts, so isPanelOpen stays true when one opens before the other has closed.
    return (m_panel && m_panel->isVisible()) || m_inWindowPanelOpen;
}

void TrayItem::buildMenu()
{
    // QSystemTrayIcon does not take ownership of its context menu, so m_menu has to keep it alive.
    m_menu = std::make_unique<QMenu>();
    m_menu->setPalette(menuPalette());
    QAction* show = m_menu->addAction(tr("Show Tovra"));
    connect(show, &QAction::triggered, this, &TrayItem::showWindowRequested);
    m_menu->addSeparator();
    QAction* newDocument = m_menu->addAction(tr("New Document"));
    newDocument->setShortcut(QKeySequence::New);
    connect(newDocument, &QAction::triggered, this, &TrayItem::newDocumentRequested);
    QAction* about = m_menu->addAction(tr("About Tovra"));
    connect(about, &QAction::triggered, this, &TrayItem::aboutRequested);
    m_menu->addSeparator();
    QAction* quit = m_menu->addAction(tr("Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &TrayItem::quitRequested);
    m_tray->setContextMenu(m_menu.get());
}

void TrayItem::onRunningChanged()
{
    if (m_timer && m_timer->isRunning()) {
        // Every start begins a fresh breath, dim first.
        m_runningSince.start();
        m_breathTimer.start();
    } else {
        // With the ticks stopped, the call to updateFlame() below is what brings the flame to its
        // resting opacity.
        m_breathTimer.stop();
    }
    updateFlame();
    updateToolTip();
}

void TrayItem::updateFlame()
{
    const bool running = m_timer && m_timer->isRunning();
    // A stopped timer passes 0, so m_runningSince is read only after it has been started.
    const double seconds = running ? double(m_runningSince.elapsed()) / 1000.0 : 0.0;
    const double opacity = TrayFlameOpacity::opacity(running, seconds);
    // Both views change only when the flame reaches another of the cached levels,
    // so the window redraws its label no more often than the tray swaps icons.
    const int level = FlameIconCache::levelFor(opacity);
    if (level == m_shownLevel)
        return;
    m_shownLevel = level;
    // The level's own opacity is published, not the computed one, so the label steps through the
    // same values as the icon.
    m_flameOpacity = TrayFlameOpacity::opacityOfLevel(level, FlameIconCache::levels);
    Q_EMIT flameOpacityChanged();
    if (m_tray)
        m_tray->setIcon(m_icons.iconFor(opacity));
}

void TrayItem::updateToolTip()
{
    if (!m_tray)
        return;
    const bool running = m_timer && m_timer->isRunning();
    const QString tip = running ? appName + QStringLiteral(" — ") + m_timer->displayTime() : appName;
    // The remaining time can be announced without the shown text changing; the tray is then left
    // alone.
    if (m_tray->toolTip() != tip)
        m_tray->setToolTip(tip);
}

void TrayItem::onTrayActivated(int reason)
{
    // Only a plain click toggles the panel; other reasons, such as the context menu or a double
    // click, are ignored.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    QRect anchor = m_tray->geometry();
    // A tray that does not tell where its icons are (StatusNotifier): open at the pointer.
    if (!anchor.isValid())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    togglePanelAt(anchor);
}

void TrayItem::togglePanelAt(const QRect& anchor)
{
    // Tested before the guard, so a visible panel can be closed at any moment.
    if (m_panel && m_panel->isVisible()) {
        closePanel();
        return;
    }
    // One panel at a time: the tray's opens in place of the one in the window.
    if (m_inWindowPanelOpen)
        Q_EMIT inWindowPanelCloseRequested();
    // The click that took the focus has already hidden the panel, so here it looks closed. A click
    // 100 ms after that is swallowed, one after 400 ms opens the panel. Invalidating the clock
    // means that only one click is swallowed.
    if (m_closedByFocusLoss.isValid() && m_closedByFocusLoss.elapsed() < reopenGuardMs) {
        m_closedByFocusLoss.invalidate();
        return;
    }
    if (!ensurePanel())
        return;
    // Remembered beyond this call, because the panel is placed again whenever its height changes.
    m_anchor = anchor;
    // Placed before it is shown, so it does not appear elsewhere first and then jump.
    placePanel();
    m_panel->show();
    m_panel->raise();
    m_panel->requestActivate();
}

void TrayItem::togglePanelBelow(QQuickItem* anchor)
{
    if (!anchor)
        return;
    using namespace FocusPanelHost;
    if (hostFor(Origin::WindowLabel, QGuiApplication::platformName()) == Host::InsideMainWindow) {
        if (m_inWindowPanelOpen) {
            Q_EMIT inWindowPanelCloseRequested();
            return;
        }
        // Hides the separate window, if there is one, before the popup is asked for, which keeps
        // to one panel at a time.
        closePanel();
        Q_EMIT inWindowPanelOpenRequested();
        return;
    }
    // The anchor's rectangle is turned into screen coordinates, as the tray's geometry is, so both
    // can share togglePanelAt().
    const QPointF topLeft = anchor->mapToGlobal(QPointF(0, 0));
    togglePanelAt(QRect(topLeft.toPoint(), anchor->size().toSize()));
}

void TrayItem::closePanel()
{
    if (m_panel)
        m_panel->hide();
}

void TrayItem::setInWindowPanelOpen(bool open, const QRectF& geometry)
{
    const QRect shown = open ? geometry.toAlignedRect() : QRect();
    // Read before the flag changes. If the separate window is visible throughout, the overall
    // answer stays true and isPanelOpenChanged() is not sent for the popup.
    const bool wasOpen = isPanelOpen();
    m_inWindowPanelOpen = open;
    if (m_inWindowPanelGeometry != shown) {
        m_inWindowPanelGeometry = shown;
        Q_EMIT inWindowPanelGeometryChanged();
    }
    if (isPanelOpen() != wasOpen)
        Q_EMIT isPanelOpenChanged();
}

QRect TrayItem::inWindowPanelPlace(
    QQuickItem* anchor, int panelWidth, int panelHeight, int windowWidth, int windowHeight) const
{
    if (!anchor)
        return {};
    // Scene coordinates are those of the window's contents, unlike the screen coordinates used for
    // the separate panel.
    const QRectF anchorRect = anchor->mapRectToScene(QRectF(QPointF(0, 0), anchor->size()));
    return FocusPanelPlacement::insideWindow(
        anchorRect.toAlignedRect(), QSize(panelWidth, panelHeight), QSize(windowWidth, windowHeight));
}

bool TrayItem::ensurePanel()
{
    // The window is hidden rather than destroyed on closing, so later openings reuse it with its
    // connections.
    if (m_panel)
        return true;
    // Falls back to the engine this object itself belongs to; with neither, no panel can be made.
    QQmlEngine* engine = m_engine ? m_engine.data() : qmlEngine(this);
    if (!engine)
        return false;
    QQmlComponent component(engine, panelUrl);
    QObject* object = component.create();
    m_panel = qobject_cast<QQuickWindow*>(object);
    // Covers both a failed creation, where object is null and deleting it does nothing, and a root
    // object that is not a window, which must be deleted.
    if (!m_panel) {
        qCWarning(lcFocus, "Focus panel: %s", qPrintable(component.errorString()));
        delete object;
        return false;
    }
    // Keeps the QML engine's garbage collector from deleting the window; the destructor does that
    // instead.
    QJSEngine::setObjectOwnership(m_panel, QJSEngine::CppOwnership);
    connect(m_panel, &QWindow::visibleChanged, this, &TrayItem::isPanelOpenChanged);
    connect(m_panel, &QWindow::activeChanged, this, &TrayItem::onPanelActiveChanged);
    // The sparks list grows the panel; keep it inside the screen.
    connect(m_panel, &QWindow::heightChanged, this, [this] {
        if (isPanelOpen())
            placePanel();
    });
    return true;
}

void TrayItem::placePanel()
{
    // The screen under the middle of the anchor decides; an anchor whose centre lies on no screen
    // falls back to the primary one.
    QScreen* screen = QGuiApplication::screenAt(m_anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Cutting the height first gives the size that is placed.
    m_panel->setProperty("heightLimit", FocusPanelPlacement::heightLimit(m_anchor, available));
    // Reads the size after heightLimit is set, so a panel that shrinks to the limit is placed by
    // its new height.
    m_panel->setPosition(FocusPanelPlacement::topLeft(m_anchor, m_panel->size(), available));
}

void TrayItem::onPanelActiveChanged()
{
    // The signal comes for gaining focus as well as losing it, and also while the panel is being
    // hidden; only a visible panel that lost the focus goes on.
    if (m_panel->isActive() || !m_panel->isVisible())
        return;
    // Starts the guard that togglePanelAt() checks. closePanel() does not start it, so after a
    // deliberate close the next click opens the panel at once.
    m_closedByFocusLoss.start();
    m_panel->hide();
}
