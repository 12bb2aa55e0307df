// The shell's C++ tests: the spring curves, then the voice lines, icons and app
// commands, then the undo keys. Nothing touches the real home.

#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>

int runSpringCurveTests(int argc, char** argv);
int runShellServicesTests(int argc, char** argv);
int runUndoShortcutsTests(int argc, char** argv);
int runWindowFitTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    int failures = runSpringCurveTests(argc, argv);
    failures += runShellServicesTests(argc, argv);
    failures += runUndoShortcutsTests(argc, argv);
    failures += runWindowFitTests(argc, argv);
    return std::min(failures, 127);
}
