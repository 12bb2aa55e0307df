// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's C++ tests: the voice lines and app commands, the undo keys, the
// keyboard's regions, the window's fit on the screen, what its QML imports and what
// joins it after its first frame, the end of a drag the window manager took, and
// the Markdown import of the window.
// Nothing touches the real home.

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>

int runShellServicesTests(int argc, char** argv);
int runUndoShortcutsTests(int argc, char** argv);
int runKeyboardRegionsTests(int argc, char** argv);
int runWindowFitTests(int argc, char** argv);
int runStartupImportsTests(int argc, char** argv);
int runFirstFrameGateTests(int argc, char** argv);
int runSystemMoveResizeTests(int argc, char** argv);
int runMarkdownImporterTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The app's own kind of application object, which QTest's keyboard helpers
    // also take qApp to be.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"ShellServicesTest", runShellServicesTests},
            {"UndoShortcutsTest", runUndoShortcutsTests},
            {"KeyboardRegionsTest", runKeyboardRegionsTests},
            {"WindowFitTest", runWindowFitTests},
            {"StartupImportsTest", runStartupImportsTests},
            {"FirstFrameGateTest", runFirstFrameGateTests},
            {"SystemMoveResizeTest", runSystemMoveResizeTests},
            {"MarkdownImporterTest", runMarkdownImporterTests},
        });
}
