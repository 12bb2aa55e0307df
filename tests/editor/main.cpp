// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestClasses.h"
#include "TestHome.h"

#include <QGuiApplication>
#include <QTest>

// Runs the editor's test classes as one program: main pairs a class name with its runner in a
// table and hands that to runTestClasses with the command line, whose result becomes the exit
// code. The runners are declared here by hand, so name and parameters must match the definition in
// the test source or linking fails. A new test class needs both a declaration here and a table
// entry.
int runTextChangeTests(int argc, char** argv);
int runBlockOperationTests(int argc, char** argv);
int runChecklistTests(int argc, char** argv);
int runDragDropTests(int argc, char** argv);
int runFileDropTests(int argc, char** argv);
int runImageTests(int argc, char** argv);
int runPictureImportTests(int argc, char** argv);
int runBlockModelTests(int argc, char** argv);
int runHistoryTests(int argc, char** argv);
int runListScrollTests(int argc, char** argv);
int runTextKeysTests(int argc, char** argv);
int runTextPiecesTests(int argc, char** argv);
int runCaretBlinkTests(int argc, char** argv);
int runCaretTests(int argc, char** argv);
int runMergeFollowTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // Built before the application object and destroyed after it, as locals go in reverse order.
    // Without a valid home no test runs and the exit code is 1.
    TestHome home;
    if (!home.isValid())
        return 1;

    QGuiApplication app(argc, argv);

    return runTestClasses(argc, argv,
        {
            {"TextChangeTest", runTextChangeTests},
            {"BlockOperationTest", runBlockOperationTests},
            {"ChecklistTest", runChecklistTests},
            {"DragDropTest", runDragDropTests},
            {"FileDropTest", runFileDropTests},
            {"ImageTest", runImageTests},
            {"PictureImportTest", runPictureImportTests},
            {"BlockModelTest", runBlockModelTests},
            {"HistoryTest", runHistoryTests},
            {"ListScrollTest", runListScrollTests},
            {"TextKeysTest", runTextKeysTests},
            {"TextPiecesTest", runTextPiecesTests},
            {"CaretBlinkTest", runCaretBlinkTests},
            {"CaretTest", runCaretTests},
            {"MergeFollowTest", runMergeFollowTests},
        });
}
