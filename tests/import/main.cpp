// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"

#include <QGuiApplication>

// Each is defined at the end of the source that holds its test class, as the classes are in no
// header.
int runMarkdownBlocksTests(int argc, char** argv);
int runHtmlBlocksTests(int argc, char** argv);
int runMarkdownImportTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Made before the tests and alive until they end: Qt allows one application object in a
    // process.
    QGuiApplication app(argc, argv);
    return runTestClasses(argc, argv,
        {
            {"MarkdownBlocksTest", runMarkdownBlocksTests},
            {"HtmlBlocksTest", runHtmlBlocksTests},
            {"MarkdownImportTest", runMarkdownImportTests},
        });
}
