// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <ctime>

int runUpcomingEventsTests(int argc, char** argv);
int runCalendarNoServiceTests(int argc, char** argv);
int runEdsCalendarTests(int argc, char** argv);
int quitWhileQueryHangs(int argc, char** argv);

int main(int argc, char** argv)
{
    // Every time in these tests is read in one zone with daylight saving, whatever the
    // machine's own zone is.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    if (argc > 1 && std::strcmp(argv[1], "--quit-while-query-hangs") == 0)
        return quitWhileQueryHangs(argc, argv);
    QCoreApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"UpcomingEventsTest", runUpcomingEventsTests},
            {"CalendarNoServiceTest", runCalendarNoServiceTests},
            {"EdsCalendarTest", runEdsCalendarTests},
        });
}
