// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"
#include "TestHome.h"

#include <QCoreApplication>
#include <QTest>

// Gathers seven test classes into one program: main hands runTestClasses a table of names and run
// functions, and returns its result as the exit code.
int runAppStateTests(int argc, char** argv);
int runSparkTests(int argc, char** argv);
int runSavingTests(int argc, char** argv);
int runStoreWriterTests(int argc, char** argv);
int runStoreSyncTests(int argc, char** argv);
int runMergeAdoptTests(int argc, char** argv);
int runMergeBasesTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Set up before the application object and destroyed after it, since locals go in reverse
    // order.
    TestHome home;
    if (!home.isValid())
        return 1;

    QCoreApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"AppStateTest", runAppStateTests},
            {"SparkTest", runSparkTests},
            {"SavingTest", runSavingTests},
            {"StoreWriterTest", runStoreWriterTests},
            {"StoreSyncTest", runStoreSyncTests},
            {"MergeAdoptTest", runMergeAdoptTests},
            {"MergeBasesTest", runMergeBasesTests},
        });
}
