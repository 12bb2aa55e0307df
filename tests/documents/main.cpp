#include "TestClasses.h"

#include <QGuiApplication>
#include <QStandardPaths>

int runDocumentListOrderTests(int argc, char** argv);
int runDocumentListModelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"DocumentListOrderTest", runDocumentListOrderTests},
            {"DocumentListModelTest", runDocumentListModelTests},
        });
}
