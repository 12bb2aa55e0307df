// The editor's test program runs its test classes one after another. A first
// argument naming a class ("TextChangeTest", ...) runs that class alone and hands
// the remaining arguments to Qt Test, e.g. tst_editor BlockModelTest moves.

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

int runTextChangeTests(int argc, char** argv);
int runBlockOperationTests(int argc, char** argv);
int runChecklistTests(int argc, char** argv);
int runDragDropTests(int argc, char** argv);
int runImageTests(int argc, char** argv);
int runBlockModelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(true);

    QGuiApplication app(argc, argv);

    struct TestClass {
        const char* name;
        int (*run)(int, char**);
    };
    const TestClass classes[] = {
        { "TextChangeTest", runTextChangeTests },
        { "BlockOperationTest", runBlockOperationTests },
        { "ChecklistTest", runChecklistTests },
        { "DragDropTest", runDragDropTests },
        { "ImageTest", runImageTests },
        { "BlockModelTest", runBlockModelTests },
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
