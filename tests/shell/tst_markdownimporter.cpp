// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Markdown import (the menu, a dropped file, the command line handed
// over): the files are read off the GUI thread, the first imported document opens,
// refused files are named in the error alert and the limit raises its alert.

#include "AppNotices.h"
#include "AppState.h"
#include "MarkdownImporter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Runs the importer on real files in a temporary folder and checks its outcome through the state's
// signals and the notices. Each row says how many documents exist beforehand, which files are
// passed, which titles should come in and which alert should show. The test writes its three
// files, fills the state, starts the import and lets the event loop deliver the result. The helper
// succeeds only if the file opens and takes every byte.
bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class MarkdownImporterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importFiles_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("titles"); // of the documents that came in
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("limitAlert");
        QTest::newRow("two, as paths and as a URL")
            << 0 << QStringList {"a.md", "url:b.md"} << QStringList {"A", "B"} << "" << false;
        QTest::newRow("a refused file between two")
            << 0 << QStringList {"a.md", "latin1.md", "b.md"} << QStringList {"A", "B"}
            << "Not imported:\nlatin1.md: not UTF-8 text" << false;
        // Four documents plus "A" make five, which is the limit, so "B" is turned away and the
        // limit alert goes up while the error text stays empty.
        QTest::newRow("at the limit") << 4 << QStringList {"a.md", "b.md"} << QStringList {"A"} << "" << true;
        QTest::newRow("nothing fits") << 5 << QStringList {"a.md"} << QStringList {} << "" << true;
    }
    void importFiles()
    {
        QFETCH(int, stored);
        QFETCH(QStringList, files);
        QFETCH(QStringList, titles);
        QFETCH(QString, error);
        QFETCH(bool, limitAlert);
        QTemporaryDir folder;
        QVERIFY(put(folder.filePath(QStringLiteral("a.md")), "# A\n\ntext"));
        QVERIFY(put(folder.filePath(QStringLiteral("b.md")), "# B"));
        // In Latin-1 the byte E9 is an accented e. In UTF-8 it opens a three-byte sequence, and
        // here the text ends right after it, so decoding must fail.
        QVERIFY(put(folder.filePath(QStringLiteral("latin1.md")), "# Caf\xE9"));
        // Declared after the folder, so the state is destroyed before the folder and its data file
        // are removed.
        AppState state(folder.filePath(QStringLiteral("data.json")));
        for (int i = 0; i < stored; ++i)
            state.createDocument(Space::work);
        // Noted before the import, because an import that brings nothing in must leave this
        // document open.
        const std::optional<QUuid> openBefore = state.openDocumentID();
        MarkdownImporter* importer = MarkdownImporter::of(&state);
        QCOMPARE(MarkdownImporter::of(&state), importer);
        QSignalSpy finished(importer, &MarkdownImporter::finished);
        QSignalSpy inserted(&state, &AppState::documentInserted);

        QStringList paths;
        for (const QString& file : files) {
            // The table can't hold full paths, since the folder's name is known only at run time.
            // "url:b.md" loses its first four characters and becomes a file URL to b.md in the
            // folder; the other names become plain paths.
            paths.append(file.startsWith(QLatin1String("url:"))
                    ? QUrl::fromLocalFile(folder.filePath(file.mid(4))).toString()
                    : folder.filePath(file));
        }
        // Read on a worker: nothing is stored until the event loop takes the result.
        importer->importFiles(paths);
        QVERIFY(importer->busy());
        QVERIFY(inserted.isEmpty());
        // Spins the event loop until the worker's result arrives; without it neither signal could
        // be seen.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!importer->busy());
        QCOMPARE(finished.at(0).at(0).toInt(), titles.size());

        QStringList came;
        for (const QList<QVariant>& arguments : std::as_const(inserted))
            came.append(state.documentById(arguments.at(0).toUuid())->title());
        QCOMPARE(came, titles);
        if (titles.isEmpty())
            QCOMPARE(state.openDocumentID(), openBefore);
        else
            QCOMPARE(state.openDocument()->title(), titles.first());
        AppNotices* notices = AppNotices::of(&state);
        QCOMPARE(notices->lastErrorText(), error);
        QCOMPARE(notices->showDocLimitNudge(), limitAlert);
        QCOMPARE(importer->startFolder(), QUrl::fromLocalFile(folder.path()));
    }
};

int runMarkdownImporterTests(int argc, char** argv)
{
    MarkdownImporterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_markdownimporter.moc"
