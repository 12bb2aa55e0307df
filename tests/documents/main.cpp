#include "TestClasses.h"
#include "TestHome.h"

#include <QGuiApplication>
#include <QTest>

int runDocumentSearchTests(int argc, char** argv);
int runFindTests(int argc, char** argv);
int runSwitcherTests(int argc, char** argv);

int main(int argc, char** argv)
{
    TestHome home;
    if (!home.isValid())
        return 1;

    QGuiApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"DocumentSearchTest", runDocumentSearchTests},
            {"FindTest", runFindTests},
            {"SwitcherTest", runSwitcherTests},
        });
}
