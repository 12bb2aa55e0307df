// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppTranslations.h"
#include "TestClasses.h"
#include "TestHome.h"

#include <QGuiApplication>

// Declared here by hand, so a runner whose signature changes in its own test source fails at link
// time, not when this file compiles.
int runDocumentListOrderTests(int argc, char** argv);
int runDocumentListModelTests(int argc, char** argv);
int runDocumentSearchTests(int argc, char** argv);
int runFindTests(int argc, char** argv);
int runSwitcherTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Built before the application object and kept until main returns, so everything below runs
    // while it exists. If it isn't valid, the program ends with 1 before a single test has run.
    TestHome home;
    if (!home.isValid())
        return 1;

    QGuiApplication app(argc, argv);
    // English, with its plural forms, as the app installs it.
    AppTranslations::install(QLocale(QLocale::English));

    return runTestClasses(argc, argv,
        {
            {"DocumentListOrderTest", runDocumentListOrderTests},
            {"DocumentListModelTest", runDocumentListModelTests},
            {"DocumentSearchTest", runDocumentSearchTests},
            {"FindTest", runFindTests},
            {"SwitcherTest", runSwitcherTests},
        });
}
