#pragma once

#include "AppState.h"
#include "FlowTimer.h"
#include "PomodoroTimer.h"

#include <QObject>
#include <QQmlEngine>

class QQmlEngine;
class QJSEngine;

// The long-lived objects every view shares. The application (or a test) hands
// them over before the first view is built; QML reaches them as the singletons
// AppState, PomodoroTimer and FlowTimer.
namespace Services {
void setInstances(AppState* appState, PomodoroTimer* pomodoroTimer);
[[nodiscard]] AppState* appState();
[[nodiscard]] PomodoroTimer* pomodoroTimer();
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
