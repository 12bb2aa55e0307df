// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application root's C++ tests: the single-instance lock, the window's
// repeated exposes, the translations it installs, when the graphics driver is warmed
// up and the choice of the scene graph's backend. Nothing touches the real home.

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>

int runSingleInstanceTests(int argc, char** argv);
int runActivationRequestTests(int argc, char** argv);
int runImportRequestTests(int argc, char** argv);
int runReexposeFilterTests(int argc, char** argv);
int runTranslationsTests(int argc, char** argv);
int runGraphicsWarmUpTests(int argc, char** argv);
int runSceneBackendTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The app's own kind of application object.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"SingleInstanceTest", runSingleInstanceTests},
            {"ActivationRequestTest", runActivationRequestTests},
            {"ImportRequestTest", runImportRequestTests},
            {"ReexposeFilterTest", runReexposeFilterTests},
            {"TranslationsTest", runTranslationsTests},
            {"GraphicsWarmUpTest", runGraphicsWarmUpTests},
            {"SceneBackendTest", runSceneBackendTests},
        });
}
