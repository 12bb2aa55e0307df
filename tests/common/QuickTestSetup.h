// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class AppState;
class PomodoroTimer;
class QQmlEngine;

// The set-up the Qt Quick Test programs of the views share. The app's own look
// (AppLook: palette, controls' style, icon font), a state on a store in a temporary
// folder and a focus timer, reachable as the AppState and PomodoroTimer singletons as
// in the app, and the program's own helper object, which its QML tests reach as a
// context property. Nothing touches the real home.
//
//     class Setup : public QuickTestSetup {
//     public:
//         Setup() : QuickTestSetup(QStringLiteral("EditorTest"), makeHelper) { }
//     };
//     QUICK_TEST_MAIN_WITH_SETUP(tst_editor_qml, Setup)
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    using HelperFactory = std::function<std::unique_ptr<QObject>(AppState*)>;

    QuickTestSetup(QString helperName, HelperFactory makeHelper);
    ~QuickTestSetup() override;

public Q_SLOTS:
    // Called by Qt Quick Test: once the application object exists, for every QML
    // engine (one per test file), and at the end while the application still exists.
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
    void cleanupTestCase();

private:
    QString m_helperName;
    HelperFactory m_makeHelper;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<PomodoroTimer> m_timer;
    std::unique_ptr<QObject> m_helper;
};
