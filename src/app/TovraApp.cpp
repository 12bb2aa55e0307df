// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TovraApp.h"

#include "AppActions.h"
#include "AppIconArt.h"
#include "AppLook.h"
#include "AppNotices.h"
#include "AppState.h"
#include "AppTranslations.h"
#include "EditHistory.h"
#include "FlowTimer.h"
#include "GraphicsWarmUp.h"
#include "ImportRequest.h"
#include "MarkdownImporter.h"
#include "MergeMarks.h"
#include "PictureSpill.h"
#include "PomodoroTimer.h"
#include "QuitOnSignal.h"
#include "ReexposeFilter.h"
#include "SceneBackend.h"
#include "Services.h"
#include "SingleInstance.h"
#include "SpellChecker.h"
#include "StartupHeapTrim.h"
#include "StartupTrace.h"
#include "StoreFile.h"
#include "TestLines.h"
#include "TrayItem.h"
#include "WindowFit.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstdio>

TovraApp::TovraApp(int& argc, char** argv)
    : m_application(std::make_unique<QApplication>(argc, argv))
{
    StartupTrace::mark("application");
    m_graphicsWarmUp = std::make_unique<GraphicsWarmUp>();
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    QApplication::setApplicationVersion(QStringLiteral(TOVRA_VERSION));
    // The desktop matches windows to the installed .desktop file by this name.
    QApplication::setDesktopFileName(QLatin1String(AppIconArt::appId));
    QApplication::setWindowIcon(AppIconArt::icon());
    AppLook::apply();
    // Before anything makes a text the user reads.
    AppTranslations::install();

    const std::optional<QString> storePath = StoreFile::dataPath();
    if (!storePath) {
        std::fputs("Tovra: Could not locate Application Support directory.\n", stderr);
        m_exitCode = 1;
        return;
    }
    // A second launch on the same store brings the running app to the front instead.
    m_singleInstance = SingleInstance::claim(*storePath);
    if (!m_singleInstance) {
        std::fputs("Tovra is already running.\n", stderr);
        return;
    }
    connect(m_singleInstance.get(), &SingleInstance::activationRequested, this,
        [this](const QString& token) { raiseMainWindowWithToken(token); });
    // "tovra --import-markdown" while this app runs: the files come in here, and the
    // command is told the outcome to print.
    connect(m_singleInstance.get(), &SingleInstance::importRequested, this,
        [this](const QStringList& paths, quint64 request) { importForCommand(paths, request); });

    // Large pictures of the store wait on disk beside it, not in memory.
    PictureSpill::setFolder(QFileInfo(*storePath).absolutePath());
    StartupTrace::mark("store-loading");
    m_appState = std::make_unique<AppState>(*storePath);
    // Before anything can save: every failure reaches the alerts.
    [[maybe_unused]] AppNotices* const notices = AppNotices::of(m_appState.get());
    // From the first change on, whichever view makes it: undo follows the user's order.
    [[maybe_unused]] EditHistory* const history = EditHistory::of(m_appState.get());
    // From the first merge on, whichever document the editor shows then.
    [[maybe_unused]] MergeMarks* const marks = MergeMarks::of(m_appState.get());
    StartupTrace::mark("store-loaded");
    m_pomodoroTimer = std::make_unique<PomodoroTimer>();
    m_flowTimer = std::make_unique<FlowTimer>();
    Services::setInstances(m_appState.get(), m_pomodoroTimer.get(), m_flowTimer.get());

    // A save still pending at quit is written before the process ends, also when
    // the session ends the app with a signal; a save already running is waited for.
    new QuitOnSignal(this);
    QObject::connect(
        m_application.get(), &QCoreApplication::aboutToQuit, m_appState.get(), &AppState::flushPendingSave);
}

TovraApp::~TovraApp()
{
    // The tray's panel window came from the engine and goes before it.
    m_trayItem.reset();
    m_engine.reset();
    if (m_appState)
        m_appState->flushPendingSave();
}

int TovraApp::run()
{
    if (!m_appState)
        return m_exitCode; // no data folder, or another Tovra runs on this store and was asked to show itself
    m_engine = std::make_unique<QQmlApplicationEngine>();
    QObject::connect(
        m_engine.get(), &QQmlApplicationEngine::objectCreationFailed, m_application.get(),
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    // Before the main window loads, whose label binds to it; its icon comes later.
    m_trayItem = std::make_unique<TrayItem>(m_pomodoroTimer.get(), m_engine.get());
    m_trayItem->setAppState(m_appState.get());
    Services::setTrayItem(m_trayItem.get());
    // With a tray, closing the window hides it (Main.qml) and the app lives on.
    connect(m_trayItem.get(), &TrayItem::isTrayAvailableChanged, this,
        [this] { QApplication::setQuitOnLastWindowClosed(!m_trayItem->isTrayAvailable()); });
    connectTrayMenu();
    StartupTrace::mark("tray-ready");
    SpellChecker::holdSharedDictionary();
    // Words that "Add to Dictionary" could not save are told in the window.
    connect(SpellChecker::shared(), &SpellChecker::wordNotSaved, AppNotices::of(m_appState.get()),
        &AppNotices::noteUnsavedWord);
    const QUrl mainQml(QStringLiteral("qrc:/Tovra/Main.qml"));
    {
        // Compiling the views and loading their modules needs no driver; the engine
        // keeps what it compiled for the load. Making the window then does.
        const QQmlComponent compiled(m_engine.get(), mainQml);
    }
    StartupTrace::mark("qml-compiled");
    m_graphicsWarmUp->wait();
    SceneBackend::apply(m_graphicsWarmUp->rendererName());
    StartupTrace::mark("graphics-ready");
    m_engine->load(mainQml);
    StartupTrace::mark("qml-loaded");
    if (StartupTrace* trace = StartupTrace::createIfRequested(this)) {
        if (QWindow* window = mainWindow())
            trace->watchWindow(window);
        trace->watchState(m_appState.get());
        trace->watchSpelling(SpellChecker::shared());
    }
    showMainWindow();
    StartupTrace::mark("window-shown");
    if (auto* window = qobject_cast<QQuickWindow*>(mainWindow())) {
        ReexposeFilter::install(window);
        TestLines::watchIfRequested(window);
        StartupHeapTrim::afterFirstFrame(window);
        // The dictionary is read once the window shows its first frame; the marks
        // it brings are there long before the launch overlay lifts.
        connect(window, &QQuickWindow::frameSwapped, this, &SpellChecker::releaseSharedDictionary,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        // The tray icon comes a little later still: asked for at the first frame, it
        // held up the user's first key. The launch overlay covers the window for a
        // second, and it rests here, between its title's fade-in and its lift.
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] { QTimer::singleShot(trayDelayMs, m_trayItem.get(), &TrayItem::showInTray); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    } else {
        SpellChecker::releaseSharedDictionary();
        m_trayItem->showInTray();
    }
    return QApplication::exec();
}

void TovraApp::showMainWindow()
{
    QWindow* window = mainWindow();
    if (!window)
        return;
    if (QScreen* screen = window->screen()) {
        const WindowFit::Fit fit
            = WindowFit::fit(window->size(), window->minimumSize(), screen->availableGeometry());
        window->setMinimumSize(fit.minimumSize);
        window->setGeometry(fit.geometry);
    }
    window->show();
}

QWindow* TovraApp::mainWindow() const
{
    const QList<QObject*> roots = m_engine ? m_engine->rootObjects() : QList<QObject*>();
    return roots.isEmpty() ? nullptr : qobject_cast<QWindow*>(roots.first());
}

void TovraApp::connectTrayMenu()
{
    // The tray's commands act on the main window, so it comes to the front.
    connect(m_trayItem.get(), &TrayItem::showWindowRequested, this, &TovraApp::raiseMainWindow);
    connect(m_trayItem.get(), &TrayItem::newDocumentRequested, this, [this] {
        AppActions::newDocument();
        raiseMainWindow();
    });
    connect(m_trayItem.get(), &TrayItem::aboutRequested, this, [this] {
        AppActions::showAbout();
        raiseMainWindow();
    });
    connect(m_trayItem.get(), &TrayItem::quitRequested, this, &AppActions::quit);
}

void TovraApp::importForCommand(const QStringList& paths, quint64 request)
{
    MarkdownImporter* importer = m_appState ? MarkdownImporter::of(m_appState.get()) : nullptr;
    if (!importer) {
        m_singleInstance->answerImport(request,
            ImportRequest::encodeAnswer({1, QStringLiteral("Tovra is starting; nothing was imported.")}));
        return;
    }
    QPointer<TovraApp> self(this);
    importer->importPaths(
        paths, [self, request, limit = importer->limit()](const MarkdownImportBatch::Outcome& outcome) {
            if (!self || !self->m_singleInstance)
                return;
            self->m_singleInstance->answerImport(request,
                ImportRequest::encodeAnswer(
                    {outcome.complete() ? 0 : 1, MarkdownImportBatch::commandLineSummary(outcome, limit)}));
            if (!outcome.imported.isEmpty())
                self->raiseMainWindow();
        });
}

void TovraApp::raiseMainWindow()
{
    raiseMainWindowWithToken(QString());
}

void TovraApp::raiseMainWindowWithToken(const QString& activationToken)
{
    QWindow* window = mainWindow();
    if (!window)
        return;
    if (window->visibility() == QWindow::Minimized)
        window->showNormal();
    else
        window->show();
    window->raise();
    // Qt's Wayland plugin activates with the token it finds in the environment; on
    // X11 the window manager goes by the request alone.
    const bool withToken
        = !activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland");
    if (withToken)
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window->requestActivate();
    if (withToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}
