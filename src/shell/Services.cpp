// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Services.h"

#include <QJSEngine>
#include <QPointer>

namespace {
QPointer<AppState> s_appState;
QPointer<PomodoroTimer> s_pomodoroTimer;
QPointer<FlowTimer> s_flowTimer;
QPointer<TrayItem> s_trayItem;

template <typename T> T* keptByCpp(T* object)
{
    // The engine must never delete an object the application owns.
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

FlowTimer* ownFlowTimer()
{
    // Kept for the life of the process, like the application's own.
    static FlowTimer* const timer = new FlowTimer;
    return timer;
}
}

namespace Services {
void setInstances(AppState* appState, PomodoroTimer* pomodoroTimer, FlowTimer* flowTimer)
{
    s_appState = appState;
    s_pomodoroTimer = pomodoroTimer;
    s_flowTimer = flowTimer;
}
void setTrayItem(TrayItem* trayItem)
{
    s_trayItem = trayItem;
}
AppState* appState()
{
    return s_appState;
}
PomodoroTimer* pomodoroTimer()
{
    return s_pomodoroTimer;
}
FlowTimer* flowTimer()
{
    return s_flowTimer ? s_flowTimer.data() : ownFlowTimer();
}
TrayItem* trayItem()
{
    return s_trayItem;
}
}

AppState* AppStateForeign::create(QQmlEngine*, QJSEngine*)
{
    return keptByCpp(s_appState.data());
}

PomodoroTimer* PomodoroTimerForeign::create(QQmlEngine*, QJSEngine*)
{
    return keptByCpp(s_pomodoroTimer.data());
}

FlowTimer* FlowTimerForeign::create(QQmlEngine*, QJSEngine*)
{
    return keptByCpp(Services::flowTimer());
}

TasksPanelShown* TasksPanelShownForeign::create(QQmlEngine*, QJSEngine*)
{
    return keptByCpp(TasksPanelShown::of(s_appState.data()));
}

TrayItem* TrayItemForeign::create(QQmlEngine* engine, QJSEngine*)
{
    if (s_trayItem)
        return keptByCpp(s_trayItem.data());
    // Without the application (a view test), an item with no tray icon that still
    // opens the panel; the engine owns it.
    auto* item = new TrayItem(nullptr, engine);
    item->setAppState(s_appState);
    return item;
}
