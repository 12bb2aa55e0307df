#include "NativeTimerLabel.h"

#include "PomodoroTimer.h"
#include "Services.h"
#include "TimerLabelWindow.h"
#include "TrayItem.h"

#include <QQuickWindow>

NativeTimerLabel::NativeTimerLabel(QQuickItem* parent)
    : QQuickItem(parent)
    , m_background(QColor::fromRgbF(0.12f, 0.11f, 0.10f))
{
    setImplicitHeight(28);
    setImplicitWidth(28);
}

NativeTimerLabel::~NativeTimerLabel()
{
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
    if (qFuzzyCompare(m_shade + 1, shade + 1))
        return;
    m_shade = shade;
    if (m_label)
        m_label->setShade(shade);
    Q_EMIT shadeChanged();
}

bool NativeTimerLabel::isHovered() const
{
    return m_label && m_label->isHovered();
}

void NativeTimerLabel::activate()
{
    if (TrayItem* tray = TrayItem::instance())
        tray->togglePanelBelow(this);
}

void NativeTimerLabel::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        attach(data.window);
    else if (change == ItemVisibleHasChanged && m_label)
        m_label->setVisible(isVisible() && window());
}

void NativeTimerLabel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    place();
}

void NativeTimerLabel::attach(QQuickWindow* window)
{
    delete m_label.data();
    if (!window)
        return;
    auto* label = new TimerLabelWindow(window);
    m_label = label;
    label->setBackground(m_background);
    label->setShade(m_shade);
    connect(label, &TimerLabelWindow::clicked, this, &NativeTimerLabel::activate);
    connect(label, &TimerLabelWindow::hoveredChanged, this, &NativeTimerLabel::hoveredChanged);
    if (TrayItem* tray = TrayItem::instance()) {
        connect(tray, &TrayItem::flameOpacityChanged, label, [this] { refresh(); });
        connect(tray, &TrayItem::isPanelOpenChanged, label, [this] { refresh(); });
    }
    if (PomodoroTimer* timer = Services::pomodoroTimer()) {
        connect(timer, &PomodoroTimer::isRunningChanged, label, [this] { refresh(); });
        connect(timer, &PomodoroTimer::timeRemainingChanged, label, [this] { refresh(); });
    }
    // The item moves whenever the cluster around it is laid out again.
    connect(this, &QQuickItem::xChanged, label, [this] { place(); });
    connect(this, &QQuickItem::yChanged, label, [this] { place(); });
    if (QQuickItem* p = parentItem()) {
        connect(p, &QQuickItem::xChanged, label, [this] { place(); });
        connect(p, &QQuickItem::yChanged, label, [this] { place(); });
    }
    refresh();
    label->setVisible(isVisible());
}

void NativeTimerLabel::refresh()
{
    if (!m_label)
        return;
    const TrayItem* tray = TrayItem::instance();
    const PomodoroTimer* timer = Services::pomodoroTimer();
    m_label->setFlameOpacity(tray ? tray->flameOpacity() : 0.8);
    m_label->setHighlighted(tray && tray->isPanelOpen());
    m_label->setTime(timer && timer->isRunning() ? timer->displayTime() : QString());
    setImplicitWidth(m_label->naturalWidth());
    place();
}

void NativeTimerLabel::place()
{
    if (!m_label || !window())
        return;
    const QPointF topLeft = mapToScene(QPointF(0, 0));
    const QRect rect(topLeft.toPoint(), QSize(qRound(width()), qRound(height())));
    if (m_label->geometry() != rect)
        m_label->setGeometry(rect);
}
