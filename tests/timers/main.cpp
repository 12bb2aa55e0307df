// The timers' test program runs its test classes one after another. A first argument
// naming a class ("PomodoroTimerTest", "FlowTimerTest") runs that class alone and
// hands the remaining arguments to Qt Test.

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cstring>

int runPomodoroTimerTests(int argc, char** argv);
int runFlowTimerTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    struct TestClass {
        const char* name;
        int (*run)(int, char**);
    };
    const TestClass classes[] = {
        { "PomodoroTimerTest", runPomodoroTimerTests },
        { "FlowTimerTest", runFlowTimerTests },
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
