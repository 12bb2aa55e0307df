// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"
#include "TestHome.h"

#include <QCoreApplication>

// Runs the spelling tests as one program: the entry functions declared here are defined elsewhere,
// and main() hands them to runTestClasses() in a table keyed by class name.
int runSpellWordsTests(int argc, char** argv);
int runPersonalListTests(int argc, char** argv);
int runSpellCheckerTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Set up before the application object; if it fails, no test runs.
    TestHome home;
    if (!home.isValid())
        return 1;

    QCoreApplication app(argc, argv);
    return runTestClasses(argc, argv,
        {
            {"SpellWordsTest", runSpellWordsTests},
            {"PersonalListTest", runPersonalListTests},
            {"SpellCheckerTest", runSpellCheckerTests},
        });
}
