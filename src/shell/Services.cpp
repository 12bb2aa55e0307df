#include "Services.h"

#include <QJSEngine>
#include <QPointer>

namespace {
QPointer<AppState> s_appState;
QPointer<PomodoroTimer> s_pomodoroTimer;

template <typename T> T* keptByCpp(T* object)
{
    // The engine must never delete an object the application owns.
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}
}

namespace Services {
void setInstances(AppState* appState, PomodoroTimer* pomodoroTimer)
{
    s_appState = appState;
    s_pomodoroTimer = pomodoroTimer;
}
AppState* appState()
{
    return s_appState;
}
PomodoroTimer* pomodoroTimer()
{
    return s_pomodoroTimer;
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
    return keptByCpp(FlowTimer::shared());
}
