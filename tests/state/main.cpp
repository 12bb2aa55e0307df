// The state's test program runs its test classes one after another. A first argument
// naming a class ("AppStateTest", "SparkTest", "SavingTest") runs that class alone and
// hands the remaining arguments to Qt Test, e.g. tst_state SavingTest debounce.

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

int runAppStateTests(int argc, char** argv);
int runSparkTests(int argc, char** argv);
int runSavingTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Nothing may touch the real home: the standard data folder (used by the one test
    // that asks for it) lies in a temporary home that is removed at the end.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(true);

    QCoreApplication app(argc, argv);

    struct TestClass {
        const char* name;
        int (*run)(int, char**);
    };
    const TestClass classes[] = {
        { "AppStateTest", runAppStateTests },
        { "SparkTest", runSparkTests },
        { "SavingTest", runSavingTests },
    };
    if (argc > 1) {
        for (const TestClass& testClass : classes) {
            if (std::strcmp(argv[1], testClass.name) == 0) {
                argv[1] = argv[0];
                return testClass.run(argc - 1, argv + 1);
            }
        }
    }
    int failures = 0;
    for (const TestClass& testClass : classes)
        failures += testClass.run(argc, argv);
    return std::min(failures, 127);
}
