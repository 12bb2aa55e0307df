// The application root's C++ tests: the single-instance lock and the window's
// repeated exposes. Nothing touches the real home.

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>

int runSingleInstanceTests(int argc, char** argv);
int runReexposeFilterTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The app's own kind of application object.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"SingleInstanceTest", runSingleInstanceTests},
            {"ReexposeFilterTest", runReexposeFilterTests},
        });
}
