// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "FlowTimer.h"
#include "PomodoroTimer.h"
#include "TasksPanelShown.h"
#include "TrayItem.h"

#include <QObject>
#include <QQmlEngine>

class QQmlEngine;
class QJSEngine;

// The long-lived objects every view shares, and the one way to reach them. The
// application (or a test) hands them over before the first view is built; QML
// reaches them as the singletons AppState, PomodoroTimer, FlowTimer and TrayItem
// (and the state's own TasksPanelShown).
// Objects below the application root take what they need as constructor
// arguments or properties instead of asking here.
namespace Services {
// A null flow timer gives the views one made here on first use, so that a
// countdown survives its button being rebuilt in a test as in the app.
void setInstances(AppState* appState, PomodoroTimer* pomodoroTimer, FlowTimer* flowTimer = nullptr);
// The tray item comes later than the rest: it needs the QML engine.
void setTrayItem(TrayItem* trayItem);
[[nodiscard]] AppState* appState();
[[nodiscard]] PomodoroTimer* pomodoroTimer();
[[nodiscard]] FlowTimer* flowTimer();
[[nodiscard]] TrayItem* trayItem();
}

struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_SINGLETON
public:
    static AppState* create(QQmlEngine*, QJSEngine*);
};

struct PomodoroTimerForeign {
    Q_GADGET
    QML_FOREIGN(PomodoroTimer)
    QML_NAMED_ELEMENT(PomodoroTimer)
    QML_SINGLETON
public:
    static PomodoroTimer* create(QQmlEngine*, QJSEngine*);
};

struct FlowTimerForeign {
    Q_GADGET
    QML_FOREIGN(FlowTimer)
    QML_NAMED_ELEMENT(FlowTimer)
    QML_SINGLETON
public:
    static FlowTimer* create(QQmlEngine*, QJSEngine*);
};

struct TrayItemForeign {
    Q_GADGET
    QML_FOREIGN(TrayItem)
    QML_NAMED_ELEMENT(TrayItem)
    QML_SINGLETON
public:
    static TrayItem* create(QQmlEngine* engine, QJSEngine*);
};

struct TasksPanelShownForeign {
    Q_GADGET
    QML_FOREIGN(TasksPanelShown)
    QML_NAMED_ELEMENT(TasksPanelShown)
    QML_SINGLETON
public:
    static TasksPanelShown* create(QQmlEngine*, QJSEngine*);
};
