// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppTranslations.h"
#include "TestClasses.h"
#include "TestHome.h"

#include <QGuiApplication>

// Declared by hand, so a new test class needs both a declaration here and an entry in the table
// below.
int runTaskListTests(int argc, char** argv);
int runTaskListModelTests(int argc, char** argv);
int runStreakTests(int argc, char** argv);
int runTasksPanelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    TestHome home;
    // Without a usable home folder the run ends here, before any test can write a file.
    if (!home.isValid())
        return 1;
    // Set before the application object, which reads the locale as it starts.
    qputenv("LANG", "C.UTF-8");

    QGuiApplication app(argc, argv);
    // English, with its plural forms, as the app installs it.
    AppTranslations::install(QLocale(QLocale::English));

    return runTestClasses(argc, argv,
        {
            {"TaskListTest", runTaskListTests},
            {"TaskListModelTest", runTaskListModelTests},
            {"StreakTest", runStreakTests},
            {"TasksPanelTest", runTasksPanelTests},
        });
}
