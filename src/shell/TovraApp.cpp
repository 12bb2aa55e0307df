/*
 * Sets up the application object, its look, and the state and timer, which go to Services before
 * run() loads the QML that uses them. run() then stays in the event loop until the application
 * exits.
 */
#include "TovraApp.h"

#include "AppState.h"
#include "DarkPalette.h"
#include "Icons.h"
#include "PomodoroTimer.h"
#include "Services.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

TovraApp::TovraApp(int& argc, char** argv)
    : m_application(std::make_unique<QApplication>(argc, argv))
{
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    QApplication::setDesktopFileName(QStringLiteral("tovra"));
    QApplication::setPalette(tovraDarkPalette());
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();

    m_appState = std::make_unique<AppState>();
    m_pomodoroTimer = std::make_unique<PomodoroTimer>();
    Services::setInstances(m_appState.get(), m_pomodoroTimer.get());

    // A save still pending at quit is written before the process ends.
    QObject::connect(m_application.get(), &QCoreApplication::aboutToQuit, m_appState.get(),
        &AppState::flushPendingSave);
}

TovraApp::~TovraApp()
{
    // The views go first, while the state and timer they use still exist; the save after it
    // includes anything they changed on the way out.
    m_engine.reset();
    m_appState->flushPendingSave();
}

int TovraApp::run()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Queued because load() runs before exec(): an exit() called before the loop starts would have
    // no effect.
    QObject::connect(
        m_engine.get(), &QQmlApplicationEngine::objectCreationFailed, m_application.get(),
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    m_engine->load(QUrl(QStringLiteral("qrc:/Tovra/Main.qml")));
    return QApplication::exec();
}
