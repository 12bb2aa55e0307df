// The shell's C++ tests: the spring curves, the voice lines, icons and app commands,
// the single-instance lock, the undo keys, the keyboard's regions, the window's fit
// on the screen, its repeated exposes, what its QML imports, what joins it after its
// first frame, a scrolling view following the focus and when the flame moves.
// Nothing touches the real home.

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>

int runSpringCurveTests(int argc, char** argv);
int runShellServicesTests(int argc, char** argv);
int runSingleInstanceTests(int argc, char** argv);
int runUndoShortcutsTests(int argc, char** argv);
int runKeyboardRegionsTests(int argc, char** argv);
int runWindowFitTests(int argc, char** argv);
int runReexposeFilterTests(int argc, char** argv);
int runStartupImportsTests(int argc, char** argv);
int runFirstFrameGateTests(int argc, char** argv);
int runFocusInViewTests(int argc, char** argv);
int runFlameMotionTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The app's own kind of application object, which QTest's keyboard helpers
    // also take qApp to be.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"SpringCurveTest", runSpringCurveTests},
            {"ShellServicesTest", runShellServicesTests},
            {"SingleInstanceTest", runSingleInstanceTests},
            {"UndoShortcutsTest", runUndoShortcutsTests},
            {"KeyboardRegionsTest", runKeyboardRegionsTests},
            {"WindowFitTest", runWindowFitTests},
            {"ReexposeFilterTest", runReexposeFilterTests},
            {"StartupImportsTest", runStartupImportsTests},
            {"FirstFrameGateTest", runFirstFrameGateTests},
            {"FocusInViewTest", runFocusInViewTests},
            {"FlameMotionTest", runFlameMotionTests},
        });
}
