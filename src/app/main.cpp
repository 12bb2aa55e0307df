// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppEnvironment.h"
#include "ExportCommand.h"
#include "FontWarmUp.h"
#include "ImportCommand.h"
#include "StartupTrace.h"
#include "TovraApp.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

int main(int argc, char* argv[])
{
    AppEnvironment::prepare();
    // Command-line commands run before any window or lock exists.
    if (const std::optional<int> status = ExportCommand::run(argc, argv))
        return *status;
    if (const std::optional<int> status = ImportCommand::run(argc, argv))
        return *status;
    StartupTrace::mark("main");
    const FontWarmUp fonts;
    TovraApp app(argc, argv);
    return app.run();
}
