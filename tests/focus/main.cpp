// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Runs the focus test classes in one program: main prepares the application, then gives
// runTestClasses a table that pairs each class name with the function that runs it.
Q_IMPORT_QML_PLUGIN(TovraPlugin)

int runTrayFlameTests(int argc, char** argv);
int runSparksModelTests(int argc, char** argv);
int runTrayItemTests(int argc, char** argv);
int runPanelPlacementTests(int argc, char** argv);
int runTimerLabelTests(int argc, char** argv);
int runSpokenTimeLeftTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Set before anything can ask for a standard path, so that the tests do not use the user's own
    // folders.
    QStandardPaths::setTestModeEnabled(true);
    // The tray item's menu is a widget.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"TrayFlameTest", runTrayFlameTests},
            {"SparksModelTest", runSparksModelTests},
            {"TrayItemTest", runTrayItemTests},
            {"PanelPlacementTest", runPanelPlacementTests},
            {"TimerLabelTest", runTimerLabelTests},
            {"SpokenTimeLeftTest", runSpokenTimeLeftTests},
        });
}
