#pragma once

// Each test program runs its test classes one after another. A first argument naming
// a class runs that class alone and hands the remaining arguments to Qt Test, e.g.
// tst_state SavingTest debounce.

#include <algorithm>
#include <cstring>
#include <initializer_list>

struct TestClass {
    const char* name;
    int (*run)(int, char**);
};

inline int runTestClasses(int argc, char** argv, std::initializer_list<TestClass> classes)
{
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
