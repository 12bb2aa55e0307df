#include "TestClasses.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

int runTaskListTests(int argc, char** argv);
int runTaskListModelTests(int argc, char** argv);
int runStreakTests(int argc, char** argv);
int runTasksPanelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("LANG", "C.UTF-8");
    QStandardPaths::setTestModeEnabled(true);

    QGuiApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"TaskListTest", runTaskListTests},
            {"TaskListModelTest", runTaskListModelTests},
            {"StreakTest", runStreakTests},
            {"TasksPanelTest", runTasksPanelTests},
        });
}
