// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class AppState;
class FlowTimer;
class GraphicsWarmUp;
class PomodoroTimer;
class QApplication;
class QQmlApplicationEngine;
class QWindow;
class SingleInstance;
class TrayItem;

// The composition root: the application object, then the shared state (which
// loads the store) and the focus timer, and the one QML engine that shows the
// main window. Every view reaches the same objects through Services.
class TovraApp : public QObject {
    Q_OBJECT
public:
    TovraApp(int& argc, char** argv);
    ~TovraApp() override;

    int run();

    [[nodiscard]] AppState* appState() const { return m_appState.get(); }
    [[nodiscard]] PomodoroTimer* pomodoroTimer() const { return m_pomodoroTimer.get(); }
    [[nodiscard]] QQmlApplicationEngine* engine() const { return m_engine.get(); }

private:
    // From the window's first frame to setting up the tray icon.
    static constexpr int trayDelayMs = 700;

    void connectTrayMenu();
    void showMainWindow();
    void raiseMainWindow();
    // Imports the files a "--import-markdown" launch handed over and answers it.
    void importForCommand(const QStringList& paths, quint64 request);
    // With the activation token of the launch that asked, or an empty one.
    void raiseMainWindowWithToken(const QString& activationToken);
    [[nodiscard]] QWindow* mainWindow() const;

    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<GraphicsWarmUp> m_graphicsWarmUp;
    std::unique_ptr<SingleInstance> m_singleInstance;
    // What run() returns when the app stops before it starts.
    int m_exitCode = 0;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<PomodoroTimer> m_pomodoroTimer;
    std::unique_ptr<FlowTimer> m_flowTimer;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<TrayItem> m_trayItem;
};
