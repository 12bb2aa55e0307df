#pragma once

#include <QObject>
#include <memory>

class AppState;
class PomodoroTimer;
class QApplication;
class QQmlApplicationEngine;

// The composition root: the application object, the shared state and timer,
// and the one QML engine that shows every window.
class TovraApp : public QObject {
    Q_OBJECT
public:
    TovraApp(int& argc, char** argv);
    ~TovraApp() override;

    int run();

private:
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<PomodoroTimer> m_pomodoroTimer;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
