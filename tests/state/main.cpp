#include "TestClasses.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

int runAppStateTests(int argc, char** argv);
int runSparkTests(int argc, char** argv);
int runSavingTests(int argc, char** argv);
int runStoreWriterTests(int argc, char** argv);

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

    return runTestClasses(argc, argv,
        {
            {"AppStateTest", runAppStateTests},
            {"SparkTest", runSparkTests},
            {"SavingTest", runSavingTests},
            {"StoreWriterTest", runStoreWriterTests},
        });
}
