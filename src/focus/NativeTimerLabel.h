// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>

class PomodoroTimer;
class SceneReadback;
class TimerLabelWindow;
class TrayItem;

// The place of the timer label in the main window's layout. The label itself is
// a native child window (TimerLabelWindow) kept over this item, so that the
// flame's breathing and the ticking time never redraw the Qt Quick window: with
// the focus timer running and nothing else happening, the app then costs next to
// nothing. Its background is what the scene draws below it, read back after each
// frame of the window (SceneReadback), so it looks transparent like the rest of
// the top bar. It shows TrayItem's flameOpacity and the timer's time while it
// runs, and a click opens or closes the focus panel below it.
class NativeTimerLabel : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("PomodoroTimer.h")
    Q_MOC_INCLUDE("TrayItem.h")
    // What lies behind the label (the editor's surface, or the launch overlay),
    // painted until the scene's own pixels are read back.
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    // Black laid over the label at this opacity, as a modal alert darkens the
    // window around it.
    Q_PROPERTY(double shade READ shade WRITE setShade NOTIFY shadeChanged)
    // Where the flame's opacity comes from, and whose panel a click opens.
    Q_PROPERTY(TrayItem* trayItem READ trayItem WRITE setTrayItem NOTIFY trayItemChanged)
    // Whose time the label shows while it runs.
    Q_PROPERTY(PomodoroTimer* timer READ timer WRITE setTimer NOTIFY timerChanged)

public:
    explicit NativeTimerLabel(QQuickItem* parent = nullptr);
    ~NativeTimerLabel() override;

    [[nodiscard]] QColor background() const { return m_background; }
    void setBackground(const QColor& colour);
    [[nodiscard]] bool isHovered() const;
    [[nodiscard]] double shade() const { return m_shade; }
    void setShade(double shade);
    [[nodiscard]] TrayItem* trayItem() const { return m_trayItem; }
    void setTrayItem(TrayItem* trayItem);
    [[nodiscard]] PomodoroTimer* timer() const { return m_timer; }
    void setTimer(PomodoroTimer* timer);

    // Presses the label (the keyboard's Space or Return).
    Q_INVOKABLE void activate();

Q_SIGNALS:
    void backgroundChanged();
    void shadeChanged();
    void hoveredChanged();
    void trayItemChanged();
    void timerChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void attach(QQuickWindow* window);
    void followSources();
    void refresh();
    void place();

    QColor m_background;
    double m_shade = 0;
    QPointer<TimerLabelWindow> m_label;
    QPointer<SceneReadback> m_readback;
    QPointer<TrayItem> m_trayItem;
    QPointer<PomodoroTimer> m_timer;
    QList<QMetaObject::Connection> m_sourceConnections;
};
