// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativeTimerLabel.h"

#include "PomodoroTimer.h"
#include "SceneReadback.h"
#include "TimerLabelWindow.h"
#include "TrayItem.h"

#include <QQuickWindow>
#include <algorithm>

// Keeps a native label window aligned with a Qt Quick item and feeds it from a tray item and a
// timer. Entering a window makes attach() build the label and its readback; until then the setters
// only store their values. Source signals lead to refresh(), which pushes the state into the label
// and ends in place(), where the label's geometry and the rectangle to read back are set.
NativeTimerLabel::NativeTimerLabel(QQuickItem* parent)
    : QQuickItem(parent)
    , m_background(QColor::fromRgbF(0.12f, 0.11f, 0.10f))
{
    setImplicitHeight(28);
    setImplicitWidth(28);
}

NativeTimerLabel::~NativeTimerLabel()
{
    // The label is built on the window, not on this item, so it is deleted here by hand. A
    // QPointer whose object is already gone reads null, which makes the delete harmless.
    delete m_readback.data();
    delete m_label.data();
}

void NativeTimerLabel::setBackground(const QColor& colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    if (m_label)
        m_label->setBackground(colour);
    Q_EMIT backgroundChanged();
}

void NativeTimerLabel::setShade(double shade)
{
    // qFuzzyCompare is relative and gives no tolerance around 0, the default shade; adding 1 to
    // both sides does.
    if (qFuzzyCompare(m_shade + 1, shade + 1))
        return;
    m_shade = shade;
    if (m_label)
        m_label->setShade(shade);
    Q_EMIT shadeChanged();
}

void NativeTimerLabel::setTrayItem(TrayItem* trayItem)
{
    if (m_trayItem == trayItem)
        return;
    m_trayItem = trayItem;
    followSources();
    Q_EMIT trayItemChanged();
}

void NativeTimerLabel::setTimer(PomodoroTimer* timer)
{
    if (m_timer == timer)
        return;
    m_timer = timer;
    followSources();
    Q_EMIT timerChanged();
}

bool NativeTimerLabel::isHovered() const
{
    return m_label && m_label->isHovered();
}

void NativeTimerLabel::activate()
{
    if (m_trayItem)
        m_trayItem->togglePanelBelow(this);
}

void NativeTimerLabel::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // data.window is null when the item leaves its scene, and attach() then only tears down.
    if (change == ItemSceneChange)
        attach(data.window);
    else if (change == ItemVisibleHasChanged && m_label) {
        m_label->setVisible(isVisible() && window());
        place();
    }
}

void NativeTimerLabel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    place();
}

void NativeTimerLabel::attach(QQuickWindow* window)
{
    delete m_readback.data();
    delete m_label.data();
    if (!window)
        return;
    auto* label = new TimerLabelWindow(window);
    m_label = label;
    m_readback = new SceneReadback(window, label);
    connect(m_readback, &SceneReadback::pixelsRead, label, &TimerLabelWindow::setBackdrop);
    // A new label knows nothing of values set before it existed, so the stored ones are handed
    // over.
    label->setBackground(m_background);
    label->setShade(m_shade);
    connect(label, &TimerLabelWindow::clicked, this, &NativeTimerLabel::activate);
    connect(label, &TimerLabelWindow::hoveredChanged, this, &NativeTimerLabel::hoveredChanged);
    // The source connections use the label as their context and end with it, so each new label
    // needs them made again.
    followSources();
    // The item moves whenever the cluster around it is laid out again.
    connect(this, &QQuickItem::xChanged, label, [this] { place(); });
    connect(this, &QQuickItem::yChanged, label, [this] { place(); });
    // When the parent moves, this item's own x and y stay the same although its place in the scene
    // changes.
    if (QQuickItem* p = parentItem()) {
        connect(p, &QQuickItem::xChanged, label, [this] { place(); });
        connect(p, &QQuickItem::yChanged, label, [this] { place(); });
    }
    refresh();
    label->setVisible(isVisible());
}

void NativeTimerLabel::followSources()
{
    // The old connections go first, so a replaced source no longer refreshes the label and a kept
    // one is not connected twice.
    for (const QMetaObject::Connection& connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    if (!m_label)
        return;
    const auto refreshLabel = [this] { refresh(); };
    if (m_trayItem) {
        m_sourceConnections << connect(m_trayItem, &TrayItem::flameOpacityChanged, m_label, refreshLabel)
                            << connect(m_trayItem, &TrayItem::isPanelOpenChanged, m_label, refreshLabel);
    }
    if (m_timer) {
        m_sourceConnections << connect(m_timer, &PomodoroTimer::isRunningChanged, m_label, refreshLabel)
                            << connect(m_timer, &PomodoroTimer::timeRemainingChanged, m_label, refreshLabel);
    }
    refresh();
}

void NativeTimerLabel::refresh()
{
    if (!m_label)
        return;
    const TrayItem* tray = m_trayItem;
    const PomodoroTimer* timer = m_timer;
    m_label->setFlameOpacity(tray ? tray->flameOpacity() : 0.8);
    m_label->setHighlighted(tray && tray->isPanelOpen());
    // A missing or stopped timer gives an empty time.
    m_label->setTime(timer && timer->isRunning() ? timer->displayTime() : QString());
    setImplicitWidth(m_label->naturalWidth());
    // Called even if the implicit width stayed the same, since no geometry change would then lead
    // to place().
    place();
}

void NativeTimerLabel::place()
{
    if (!m_label || !window())
        return;
    const QPointF topLeft = mapToScene(QPointF(0, 0));
    const QRect rect(topLeft.toPoint(), QSize(qRound(width()), qRound(height())));
    // Every change of the flame's opacity comes through here, mostly with the same rectangle.
    // Positions and sizes are rounded to whole units: an x of 10.6 becomes 11.
    if (m_label->geometry() != rect)
        m_label->setGeometry(rect);
    // As wide as the label may grow: when the time appears beside the flame, its
    // backdrop is there already, with no frame of the scene drawn for it. Nothing
    // is read while the label is hidden (the launch's first frame, say).
    if (m_readback)
        m_readback->setRect(isVisible()
                ? QRect(rect.topLeft(), QSize(std::max(rect.width(), m_label->widestWidth()), rect.height()))
                : QRect());
}
