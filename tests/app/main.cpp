// The application root's C++ tests: the single-instance lock, the window's
// repeated exposes, the translations it installs and when the graphics driver is warmed
// up. Nothing touches the real home.

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>

int runSingleInstanceTests(int argc, char** argv);
int runReexposeFilterTests(int argc, char** argv);
int runTranslationsTests(int argc, char** argv);
int runGraphicsWarmUpTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The app's own kind of application object.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"SingleInstanceTest", runSingleInstanceTests},
            {"ReexposeFilterTest", runReexposeFilterTests},
            {"TranslationsTest", runTranslationsTests},
            {"GraphicsWarmUpTest", runGraphicsWarmUpTests},
        });
}
