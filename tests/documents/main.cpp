#include "AppTranslations.h"
#include "TestClasses.h"

#include <QGuiApplication>
#include <QStandardPaths>

int runDocumentListOrderTests(int argc, char** argv);
int runDocumentListModelTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    // English, with its plural forms, as the app installs it.
    AppTranslations::install(QLocale(QLocale::English));

    return runTestClasses(argc, argv,
        {
            {"DocumentListOrderTest", runDocumentListOrderTests},
            {"DocumentListModelTest", runDocumentListModelTests},
        });
}
