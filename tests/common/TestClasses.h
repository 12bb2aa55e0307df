// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Each test program runs its test classes one after another. A first argument naming
// a class runs that class alone and hands the remaining arguments to Qt Test, e.g.
// tst_state SavingTest debounce; ctest runs every class so, as an entry of its own
// (tovra_add_test_classes in tests/CMakeLists.txt, which reads the table below from
// the program's source: keep one {"Name", function} entry a line).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

struct TestClass {
    const char* name;
    int (*run)(int, char**);
};

inline int runTestClasses(int argc, char** argv, std::initializer_list<TestClass> classes)
{
    if (argc > 1 && argv[1][0] != '-') {
        for (const TestClass& testClass : classes) {
            if (std::strcmp(argv[1], testClass.name) == 0) {
                argv[1] = argv[0];
                return testClass.run(argc - 1, argv + 1);
            }
        }
        // A class renamed or gone: its ctest entry fails instead of running the rest.
        std::fprintf(stderr, "%s: no test class %s; the classes are:\n", argv[0], argv[1]);
        for (const TestClass& testClass : classes)
            std::fprintf(stderr, "  %s\n", testClass.name);
        return 1;
    }
    int failures = 0;
    for (const TestClass& testClass : classes)
        failures += testClass.run(argc, argv);
    return std::min(failures, 127);
}
