// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

int runDocumentTests(int argc, char** argv);
int runBlockTextTests(int argc, char** argv);
int runStoreCodecTests(int argc, char** argv);
int runStoreFileTests(int argc, char** argv);
int runPictureSpillTests(int argc, char** argv);
int runStoreMergeTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Dates are formatted in a known locale and time zone, and nothing touches the
    // real data folder: XDG_DATA_HOME points into a folder that is removed at the end.
    qputenv("LC_ALL", "C");
    qputenv("TZ", "UTC");
    tzset();
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));

    QCoreApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"DocumentTest", runDocumentTests},
            {"BlockTextTest", runBlockTextTests},
            {"StoreCodecTest", runStoreCodecTests},
            {"StoreFileTest", runStoreFileTests},
            {"PictureSpillTest", runPictureSpillTests},
            {"StoreMergeTest", runStoreMergeTests},
        });
}
