/*
 * Links in the QML plugin, then runs the application and returns its exit code.
 */
#include "TovraApp.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

int main(int argc, char* argv[])
{
    TovraApp app(argc, argv);
    return app.run();
}
