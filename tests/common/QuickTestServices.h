#pragma once

// The shared objects a Qt Quick Test program hands its views, as the app does: the
// app's controls look and icon font, a state on a store in a temporary folder and a
// focus timer, reachable as the AppState and PomodoroTimer singletons.

#include "AppState.h"
#include "Icons.h"
#include "PomodoroTimer.h"
#include "Services.h"

#include <QQuickStyle>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

class QuickTestServices {
public:
    QuickTestServices()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QT_QUICK_CONTROLS_CONF", QByteArrayLiteral(":/Tovra/qtquickcontrols2.conf"));
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        Icons::loadFont();
        m_state = std::make_unique<AppState>(m_dir.filePath(QStringLiteral("data.json")));
        m_timer = std::make_unique<PomodoroTimer>();
        Services::setInstances(m_state.get(), m_timer.get());
    }
    ~QuickTestServices() { Services::setInstances(nullptr, nullptr); }

    [[nodiscard]] AppState* state() const { return m_state.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<PomodoroTimer> m_timer;
};
