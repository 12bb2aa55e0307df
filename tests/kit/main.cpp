// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The visual kit's C++ tests: the spring curves, the icon table, when the flame
// moves and a scrolling view following the focus. Nothing touches the real home.

#include "TestClasses.h"

#include <QApplication>
#include <QStandardPaths>

int runSpringCurveTests(int argc, char** argv);
int runIconsTests(int argc, char** argv);
int runFlameMotionTests(int argc, char** argv);
int runFocusInViewTests(int argc, char** argv);
int runRelativeDateTextTests(int argc, char** argv);
int runViewTextsTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The app's own kind of application object.
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"SpringCurveTest", runSpringCurveTests},
            {"IconsTest", runIconsTests},
            {"FlameMotionTest", runFlameMotionTests},
            {"FocusInViewTest", runFocusInViewTests},
            {"RelativeDateTextTest", runRelativeDateTextTests},
            {"ViewTextsTest", runViewTextsTests},
        });
}
