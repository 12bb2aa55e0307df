// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuickTestSetup.h"

#include "AppEnvironment.h"
#include "AppLook.h"
#include "AppState.h"
#include "AppTranslations.h"
#include "PomodoroTimer.h"
#include "Services.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

// The QML module, linked in statically.
Q_IMPORT_QML_PLUGIN(TovraPlugin)

QuickTestSetup::QuickTestSetup(QString helperName, HelperFactory makeHelper)
    : m_helperName(std::move(helperName))
    , m_makeHelper(std::move(makeHelper))
{
}

QuickTestSetup::~QuickTestSetup()
{
    // Qt Quick Test may already have called this slot. The second call then finds no state and
    // returns at once.
    cleanupTestCase();
}

void QuickTestSetup::applicationAvailable()
{
    QStandardPaths::setTestModeEnabled(true);
    AppEnvironment::prepare();
    AppLook::apply();
    // The views in English, with its plural forms, whatever the machine's language.
    AppTranslations::install(QLocale(QLocale::English));
    // The folder has to exist before the state, whose store path lies inside it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<AppState>(m_dir->filePath(QStringLiteral("data.json")));
    m_timer = std::make_unique<PomodoroTimer>();
    Services::setInstances(m_state.get(), m_timer.get());
    // The helper gets a plain pointer to the state and so must not outlive it.
    m_helper = m_makeHelper(m_state.get());
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    // The context property does not take ownership: the helper stays with this object and serves
    // each engine in turn. It exists only after applicationAvailable() has run.
    engine->rootContext()->setContextProperty(m_helperName, m_helper.get());
}

void QuickTestSetup::cleanupTestCase()
{
    if (!m_state)
        return;
    // Teardown runs against the order of creation: first the helper that was given the state, then
    // the shared pointers, then the objects behind them, and the folder last.
    m_helper.reset();
    Services::setInstances(nullptr, nullptr);
    m_timer.reset();
    m_state.reset();
    m_dir.reset();
}
