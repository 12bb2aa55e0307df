// The panels' test program runs its test classes one after another. A first
// argument naming a class ("TrayFlameTest", "SparksModelTest", "TrayItemTest")
// runs that class alone and hands the remaining arguments to Qt Test.

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstring>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

int runTrayFlameTests(int argc, char** argv);
int runSparksModelTests(int argc, char** argv);
int runTrayItemTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The tray item's menu is a widget.
    QApplication app(argc, argv);

    struct TestClass {
        const char* name;
        int (*run)(int, char**);
    };
    const TestClass classes[] = {
        {"TrayFlameTest", runTrayFlameTests},
        {"SparksModelTest", runSparksModelTests},
        {"TrayItemTest", runTrayItemTests},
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
