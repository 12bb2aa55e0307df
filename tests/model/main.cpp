// The model's test program runs its test classes one after another. A first argument
// naming a class ("DocumentTest", "StoreCodecTest", "StoreFileTest") runs that class
// alone and hands the remaining arguments to Qt Test, e.g. tst_model DocumentTest title.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <ctime>

int runDocumentTests(int argc, char** argv);
int runStoreCodecTests(int argc, char** argv);
int runStoreFileTests(int argc, char** argv);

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

    struct TestClass {
        const char* name;
        int (*run)(int, char**);
    };
    const TestClass classes[] = {
        { "DocumentTest", runDocumentTests },
        { "StoreCodecTest", runStoreCodecTests },
        { "StoreFileTest", runStoreFileTests },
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
