#include "TestClasses.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

int runSpellWordsTests(int argc, char** argv);
int runPersonalListTests(int argc, char** argv);
int runSpellCheckerTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(true);

    QCoreApplication app(argc, argv);
    return runTestClasses(argc, argv,
        {
            {"SpellWordsTest", runSpellWordsTests},
            {"PersonalListTest", runPersonalListTests},
            {"SpellCheckerTest", runSpellCheckerTests},
        });
}
