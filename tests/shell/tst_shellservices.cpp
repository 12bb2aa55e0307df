// The voice lines and the app commands.

#include "AppActions.h"
#include "AppState.h"
#include "PomodoroTimer.h"
#include "Services.h"
#include "TovraVoice.h"
#include "VoiceLines.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

class ShellServicesTest : public QObject {
    Q_OBJECT

    // Exports write on a pool thread and report a failure back through the event loop.
    static void waitForExports()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void errorLinesNeverRepeatAndAllAppear()
    {
        QString previous;
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString line = TovraVoice::pick(TovraVoice::errorLines(), QStringLiteral("error"));
            QVERIFY(TovraVoice::errorLines().contains(line));
            QVERIFY2(line != previous, qPrintable(QStringLiteral("repeated at pick %1").arg(i)));
            seen.insert(line);
            previous = line;
        }
        QCOMPARE(seen.size(), 3);
    }

    // Each key remembers only its own last line: a fresh key may return the line
    // another key just gave, while the same key never does.
    void keysAreIndependent()
    {
        const QStringList table {QStringLiteral("a"), QStringLiteral("b")};
        int sameAsOtherKey = 0;
        for (int i = 0; i < 200; ++i) {
            const QString first = TovraVoice::pick(table, QStringLiteral("first"));
            const QString other = TovraVoice::pick(table, QStringLiteral("other"));
            if (other == first)
                ++sameAsOtherKey;
            QVERIFY(TovraVoice::pick(table, QStringLiteral("first")) != first);
        }
        QVERIFY(sameAsOtherKey > 0);

        // Picking empty-state lines leaves every error line possible next.
        QSet<QString> errorAfterNotes;
        for (int i = 0; i < 200; ++i) {
            const QString last = TovraVoice::pick(TovraVoice::errorLines(), QStringLiteral("error"));
            (void)TovraVoice::pick(TovraVoice::emptyNotes(), QStringLiteral("emptyNotes"));
            const QString next = TovraVoice::pick(TovraVoice::errorLines(), QStringLiteral("error"));
            QVERIFY(next != last);
            errorAfterNotes.insert(next);
        }
        QCOMPARE(errorAfterNotes.size(), 3);
    }

    void oneLineTableReturnsItsLine()
    {
        const QStringList table {QStringLiteral("only")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(TovraVoice::pick(table, QStringLiteral("single")), QStringLiteral("only"));
    }

    void qmlPicksByTableName()
    {
        QVERIFY(TovraVoice::emptyNotes().contains(VoiceLines::pick(QStringLiteral("emptyNotes"))));
        QVERIFY(TovraVoice::errorLines().contains(VoiceLines::pick(QStringLiteral("error"))));
        QVERIFY(VoiceLines::pick(QStringLiteral("nonsense")).isEmpty());
    }

    void appActionsReachTheSharedState()
    {
        QTemporaryDir dir;
        AppState state(dir.filePath(QStringLiteral("data.json")));
        PomodoroTimer timer;
        Services::setInstances(&state, &timer);

        AppActions::newDocument();
        QCOMPARE(state.documents().size(), 1);
        QCOMPARE(state.documents().first().space, Space::work);
        QVERIFY(state.hasOpenDocument());
        AppActions::showAbout();
        QVERIFY(state.showAbout());

        for (int i = 1; i < AppState::documentLimit; ++i)
            AppActions::newDocument();
        QCOMPARE(state.documents().size(), AppState::documentLimit);
        QVERIFY(!state.showDocLimitNudge());
        AppActions::newDocument();
        QCOMPARE(state.documents().size(), AppState::documentLimit);
        QVERIFY(state.showDocLimitNudge());

        Services::setInstances(nullptr, nullptr);
        AppActions::newDocument(); // no state: nothing to do, no crash
    }

    // The views of a test share one countdown, as they share the application's.
    void flowTimerIsOneCountdown()
    {
        Services::setInstances(nullptr, nullptr);
        FlowTimer* first = Services::flowTimer();
        QVERIFY(first);
        QCOMPARE(Services::flowTimer(), first);
        first->start();
        first->tick();
        QCOMPARE(Services::flowTimer()->remaining(), 299);
        first->stop();

        FlowTimer own;
        Services::setInstances(nullptr, nullptr, &own);
        QCOMPARE(Services::flowTimer(), &own);
        Services::setInstances(nullptr, nullptr);
    }

    // Export and copy act on the open document; a finished export says where it wrote,
    // a failed one shows in the error alert.
    void exportNoticeNamesFileAndFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("notice");
        const QString home = QDir::homePath();
        QTest::newRow("in a folder of home")
            << home + "/Documents/Trip.md" << QStringLiteral("Exported \u201CTrip.md\u201D to ~/Documents.");
        QTest::newRow("in home") << home + "/Trip.md" << QStringLiteral("Exported \u201CTrip.md\u201D to ~.");
        QTest::newRow("elsewhere") << "/mnt/usb/notes/Trip.md"
                                   << QStringLiteral("Exported \u201CTrip.md\u201D to /mnt/usb/notes.");
        QTest::newRow("a name only starting like home")
            << home + "x/Trip.md" << QStringLiteral("Exported \u201CTrip.md\u201D to %1x.").arg(home);
    }
    void exportNoticeNamesFileAndFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, notice);
        QCOMPARE(AppActions::exportNoticeFor(path), notice);
    }

    void markdownActionsUseTheOpenDocument()
    {
        QTemporaryDir dir;
        AppState state(dir.filePath(QStringLiteral("data.json")));
        PomodoroTimer timer;
        Services::setInstances(&state, &timer);
        AppActions actions;
        QSignalSpy notice(&actions, &AppActions::exportNoticeChanged);
        QVERIFY(!AppActions::exportAsMarkdown(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.md")))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.md"))));

        AppActions::newDocument();
        TovraDocument document = *state.openDocument();
        document.blocks[0].content = QStringLiteral("Plans/2024");
        document.blocks[1].content = QStringLiteral("# not a heading");
        Block picture = Block::make(BlockType::Image);
        picture.imageData = ImageData::fromBytes(QByteArray("GIF89a\1\0\1\0", 10));
        document.blocks.append(picture);
        state.updateDocument(document);

        QCOMPARE(AppActions::markdownFileName(), QStringLiteral("Plans-2024.md"));
        const QString path = dir.filePath(AppActions::markdownFileName());
        QVERIFY(AppActions::exportAsMarkdown(QUrl::fromLocalFile(path)));
        waitForExports();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
            QByteArray(
                "# Plans/2024\n\n\\# not a heading\n\n![Picture 1](Plans-2024_files/picture-1.gif)\n"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Plans-2024_files/picture-1.gif"))));
        QCOMPARE(AppActions::markdownFolder(), QUrl::fromLocalFile(dir.path()));
        QVERIFY(!state.hasLastError());
        QCOMPARE(actions.exportNotice(), AppActions::exportNoticeFor(path));
        QVERIFY(actions.exportNotice().contains(QStringLiteral("Plans-2024.md")));
        actions.clearExportNotice();
        notice.clear();

        QVERIFY(AppActions::exportAsMarkdown(QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone/x.md")))));
        QVERIFY(!state.hasLastError());
        waitForExports();
        QVERIFY2(state.lastErrorText().startsWith(QStringLiteral("Export failed: ")),
            qPrintable(state.lastErrorText()));
        QVERIFY(state.lastErrorText().contains(dir.filePath(QStringLiteral("gone"))));
        QVERIFY(actions.exportNotice().isEmpty());
        QCOMPARE(notice.count(), 0);

        AppActions::copyAsMarkdown();
        const QString expected = QStringLiteral("# Plans/2024\n\n\\# not a heading\n\nPicture 1\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/markdown")),
            expected.toUtf8());
        Services::setInstances(nullptr, nullptr);
    }
};

int runShellServicesTests(int argc, char** argv)
{
    ShellServicesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellservices.moc"
