// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voice lines and the app commands.

#include "AppActions.h"
#include "AppNotices.h"
#include "AppState.h"
#include "IdText.h"
#include "PomodoroTimer.h"
#include "Services.h"
#include "TasksPanelShown.h"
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

// Tests the shell's services without a window: the picking of voice lines, the app commands, the
// notices that follow the state's signals, the shared flow timer, and Markdown export and copy.
// Most tests build an AppState on a data file in their own temporary folder and ask AppNotices for
// the object that belongs to that state. Commands such as AppActions::newDocument() take no state;
// they find it through Services, so a test registers its own with setInstances() before calling
// them. Those pointers lead to locals, so the test sets them back to null before it ends.
class ShellServicesTest : public QObject {
    Q_OBJECT

    // Exports write on a pool thread and report a failure back through the event loop.
    static void waitForExports()
    {
        // The order matters: a worker's report is queued by the time the pool is idle, and only
        // then can processEvents() deliver it. The other way round the report could still be on
        // its way.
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
        // The set drops repeats, so three entries mean that three different lines came up within
        // the 200 picks.
        QCOMPARE(seen.size(), 3);
    }

    // Each key remembers only its own last line: a fresh key may return the line
    // another key just gave, while the same key never does.
    void keysAreIndependent()
    {
        // Two lines are the tightest table for this rule: a key that gave "a" has to give "b"
        // next. If "first" gives "a", "other" may give "a" too, and the next pick for "first" must
        // still be "b".
        const QStringList table {QStringLiteral("a"), QStringLiteral("b")};
        int sameAsOtherKey = 0;
        for (int i = 0; i < 200; ++i) {
            const QString first = TovraVoice::pick(table, QStringLiteral("first"));
            const QString other = TovraVoice::pick(table, QStringLiteral("other"));
            if (other == first)
                ++sameAsOtherKey;
            QVERIFY(TovraVoice::pick(table, QStringLiteral("first")) != first);
        }
        // With one memory shared by both keys, a pick could never match the one just before it,
        // and this count would stay at zero.
        QVERIFY(sameAsOtherKey > 0);

        // Picking empty-state lines leaves every error line possible next.
        QSet<QString> errorAfterNotes;
        for (int i = 0; i < 200; ++i) {
            const QString last = TovraVoice::pick(TovraVoice::errorLines(), QStringLiteral("error"));
            (void)TovraVoice::pick(TovraVoice::emptyNotes(), QStringLiteral("emptyNotes"));
            const QString next = TovraVoice::pick(TovraVoice::errorLines(), QStringLiteral("error"));
            // Also shows that the pick from the other table in between didn't overwrite what the
            // "error" key remembers.
            QVERIFY(next != last);
            errorAfterNotes.insert(next);
        }
        QCOMPARE(errorAfterNotes.size(), 3);
    }

    void oneLineTableReturnsItsLine()
    {
        // With a single line the rule against repeats can't hold, so the pick has to give way and
        // return the same line again.
        const QStringList table {QStringLiteral("only")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(TovraVoice::pick(table, QStringLiteral("single")), QStringLiteral("only"));
    }

    void qmlPicksByTableName()
    {
        QVERIFY(TovraVoice::emptyNotes().contains(VoiceLines::pick(QStringLiteral("emptyNotes"))));
        QVERIFY(TovraVoice::errorLines().contains(VoiceLines::pick(QStringLiteral("error"))));
        // An unknown table name gives an empty string, not a line from some other table.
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
        const AppNotices* notices = AppNotices::of(&state);
        AppActions::showAbout();
        QVERIFY(notices->showAbout());

        // Starts at 1 because one document already exists, so the loop ends exactly at the limit.
        // Reaching it raises no alert; only the next attempt does, and that one leaves the count
        // unchanged.
        for (int i = 1; i < AppState::documentLimit; ++i)
            AppActions::newDocument();
        QCOMPARE(state.documents().size(), AppState::documentLimit);
        QVERIFY(!notices->showDocLimitNudge());
        AppActions::newDocument();
        QCOMPARE(state.documents().size(), AppState::documentLimit);
        QVERIFY(notices->showDocLimitNudge());

        Services::setInstances(nullptr, nullptr);
        AppActions::newDocument(); // no state: nothing to do, no crash
    }

    // The state reports what happened; the notices turn it into what the alerts show,
    // and the text of a failure reaches the user as the state wrote it.
    void noticesFollowTheStateOutcomes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.json"));
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{ not a store");
        // Closing flushes the text to disk before the state below opens the same path and fails to
        // parse it.
        broken.close();
        AppState state(path);
        AppNotices* notices = AppNotices::of(&state);
        QCOMPARE(AppNotices::of(&state), notices);
        QVERIFY(state.loadError());
        // The load had already failed inside the constructor, before the notices were first asked
        // for, so they must take the error from the state and not rely on a signal.
        QCOMPARE(notices->lastError(), state.loadError());
        QVERIFY(notices->lastErrorText().startsWith(QStringLiteral("Failed to load your documents.")));
        QSignalSpy error(notices, &AppNotices::lastErrorChanged);
        notices->clearLastError();
        notices->clearLastError();
        QCOMPARE(error.count(), 1);
        QVERIFY(!notices->hasLastError());

        Q_EMIT state.saveFailed(QStringLiteral("Save failed: disk full"));
        QCOMPARE(notices->lastErrorText(), QStringLiteral("Save failed: disk full"));
        Q_EMIT state.saveFailed(QStringLiteral("Save failed: disk full"));
        // The count runs on from the clearing above: one for that, one for the first failure. The
        // second failure carries the same text and notifies nobody.
        QCOMPARE(error.count(), 2);

        QVERIFY(notices->keptExternalCopiesMessage().isEmpty());
        QSignalSpy kept(notices, &AppNotices::keptExternalCopiesChanged);
        Q_EMIT state.externalCopyKept(QStringLiteral("/home/u/data.json.external-1"));
        Q_EMIT state.externalCopyKept(QStringLiteral("/home/u/data.json.external-2"));
        QCOMPARE(notices->keptExternalCopies(),
            QStringList({QStringLiteral("/home/u/data.json.external-1"),
                QStringLiteral("/home/u/data.json.external-2")}));
        QVERIFY(notices->keptExternalCopiesMessage().startsWith(
            QStringLiteral("Another program changed data.json while Tovra was open.")));
        QVERIFY(notices->keptExternalCopiesMessage().endsWith(
            QStringLiteral("\n/home/u/data.json.external-1\n/home/u/data.json.external-2")));
        notices->clearKeptExternalCopies();
        notices->clearKeptExternalCopies();
        // Two copies added and one clearing make three; clearing an empty list is silent.
        QCOMPARE(kept.count(), 3);
        QVERIFY(notices->keptExternalCopies().isEmpty());

        QVERIFY(!notices->showDocLimitNudge());
        Q_EMIT state.documentLimitReached();
        QVERIFY(notices->showDocLimitNudge());
    }

    // Another machine's changes came in: the notice says so, and where both versions
    // of a block now stand; "Show" goes to the first such pair. Nothing of theirs, no notice.
    void mergeNoticeSaysWhereBothVersionsAre()
    {
        QTemporaryDir dir;
        AppState state(dir.filePath(QStringLiteral("data.json")));
        AppNotices* notices = AppNotices::of(&state);
        state.createDocument(Space::work);
        state.createDocument(Space::work);
        // A local copy that plays the other device's version. The edits below touch only this list
        // until it is handed to adoptMergedDocuments().
        QList<TovraDocument> documents = state.documents();
        documents[0].blocks[0].content = QStringLiteral("Harbour");
        documents[1].blocks[0].content = QStringLiteral("Letters");
        state.adoptMergedDocuments(documents, {});
        QVERIFY(notices->mergeNoticeShown());
        QCOMPARE(notices->mergeNoticeText(), QStringLiteral("Merged changes from another device"));
        QVERIFY(notices->mergeConflictText().isEmpty());
        notices->clearMergeNotice();

        QSignalSpy changed(notices, &AppNotices::mergeNoticeChanged);
        // Adopting what the state already holds changes nothing, so the cleared notice must stay
        // down and no signal may go out.
        state.adoptMergedDocuments(state.documents(), {});
        QCOMPARE(changed.count(), 0);
        QVERIFY(!notices->mergeNoticeShown());

        // Builds a conflict in the chosen document: a new block goes in at index 2, right behind
        // the block at index 1 that counts as ours. It edits the captured list, so the returned
        // ids refer to blocks that are in the list.
        const auto pairIn = [&](int document) {
            TovraDocument& record = documents[document];
            Block theirs = Block::make(BlockType::TextSmall);
            record.blocks.insert(2, theirs);
            return StoreMerge::Conflict {record.id, record.blocks[1].id, theirs.id};
        };
        const StoreMerge::Conflict second = pairIn(1);
        state.adoptMergedDocuments(documents, {second});
        QCOMPARE(notices->mergeConflictText(), QStringLiteral("Both versions kept in \u201cLetters\u201d"));
        QCOMPARE(notices->mergeConflictDocumentID(), idText(second.documentId));
        QCOMPARE(notices->mergeConflictBlockID(), idText(second.ourBlockId));

        const StoreMerge::Conflict first = pairIn(0);
        // Three conflicts but only two documents: one pair in "Harbour" and two in "Letters". The
        // text names the first document and counts the remaining documents, not pairs, hence "1
        // other document".
        state.adoptMergedDocuments(documents, {first, pairIn(1), second});
        // The English plural comes from the translation the app loads.
        QVERIFY(notices->mergeConflictText().startsWith(
            QStringLiteral("Both versions kept in \u201cHarbour\u201d and 1 other document")));
        QCOMPARE(notices->mergeConflictDocumentID(), idText(first.documentId));
        // One signal for each of the two adoptions with conflicts; the spy was created after the
        // first notice had been cleared.
        QCOMPARE(changed.count(), 2);
    }

    void flagsNotifyOnlyOnChange_data()
    {
        QTest::addColumn<bool>("ofTasksPanel");
        QTest::addColumn<QByteArray>("property");
        QTest::newRow("showDocLimitNudge") << false << QByteArray("showDocLimitNudge");
        QTest::newRow("showAbout") << false << QByteArray("showAbout");
        QTest::newRow("showTasksPanel") << true << QByteArray("showTasksPanel");
    }

    void flagsNotifyOnlyOnChange()
    {
        QFETCH(bool, ofTasksPanel);
        QFETCH(QByteArray, property);

        QTemporaryDir dir;
        AppState state(dir.filePath(QStringLiteral("data.json")));
        QObject* owner = ofTasksPanel ? static_cast<QObject*>(TasksPanelShown::of(&state))
                                      : static_cast<QObject*>(AppNotices::of(&state));
        // Going through the meta-object lets one test body serve properties of two unrelated
        // classes. A misspelt name gives an invalid property, which the check below catches before
        // anything is written.
        const QMetaObject* meta = owner->metaObject();
        const QMetaProperty flag = meta->property(meta->indexOfProperty(property.constData()));
        QVERIFY(flag.isValid() && flag.isWritable() && flag.hasNotifySignal());
        QSignalSpy spy(owner, flag.notifySignal());

        // Each step is the value to write and the total number of signals so far. Writing false to
        // a fresh flag gives 0, the first true gives 1 and repeating it stays at 1, then going
        // back to false gives 2.
        const QList<std::pair<bool, int>> steps {{false, 0}, {true, 1}, {true, 1}, {false, 2}, {false, 2}};
        for (const auto& [value, expectedCount] : steps) {
            QVERIFY(flag.write(owner, value));
            QCOMPARE(flag.read(owner).toBool(), value);
            QCOMPARE(spy.count(), expectedCount);
        }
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
        // Read through a new call to flowTimer(), so the tick made through the first pointer must
        // show up here.
        QCOMPARE(Services::flowTimer()->remaining(), 299);
        // The shared timer outlives this test, so it mustn't be left running for the ones that
        // follow.
        first->stop();

        FlowTimer own;
        Services::setInstances(nullptr, nullptr, &own);
        QCOMPARE(Services::flowTimer(), &own);
        // Drops the pointer to the local timer before that timer goes out of scope.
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
        // Guards against a bare prefix match: with a home of /home/u, the folder /home/ux must be
        // shown in full and not as ~x.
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
        const AppNotices* notices = AppNotices::of(&state);
        AppActions actions;
        QSignalSpy notice(&actions, &AppActions::exportNoticeChanged);
        // No document is open yet, so the export is refused at once and no file appears.
        QVERIFY(!AppActions::exportAsMarkdown(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.md")))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.md"))));

        AppActions::newDocument();
        // A copy, so the edits below reach the state only through updateDocument().
        TovraDocument document = *state.openDocument();
        document.blocks[0].content = QStringLiteral("Plans/2024");
        document.blocks[1].content = QStringLiteral("# not a heading");
        Block picture = Block::make(BlockType::Image);
        // The length is given because the data contains zero bytes; without it the array would end
        // at the first one, after seven bytes instead of ten.
        picture.imageData = ImageData::fromBytes(QByteArray("GIF89a\1\0\1\0", 10));
        document.blocks.append(picture);
        state.updateDocument(document);

        // The slash in the title would split the file name into a folder and a file, so it becomes
        // a dash. The heading inside the file keeps it.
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
        QVERIFY(!notices->hasLastError());
        QCOMPARE(actions.exportNotice(), AppActions::exportNoticeFor(path));
        QVERIFY(actions.exportNotice().contains(QStringLiteral("Plans-2024.md")));
        // Clearing the notice may itself signal, so the spy is emptied afterwards and the count of
        // 0 further down covers the failed export alone.
        actions.clearExportNotice();
        notice.clear();

        // True means only that the export has started. The missing folder is discovered on the
        // pool thread, so the error shows up after the wait and not before.
        QVERIFY(AppActions::exportAsMarkdown(QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone/x.md")))));
        QVERIFY(!notices->hasLastError());
        waitForExports();
        QVERIFY2(notices->lastErrorText().startsWith(QStringLiteral("Export failed: ")),
            qPrintable(notices->lastErrorText()));
        QVERIFY(notices->lastErrorText().contains(dir.filePath(QStringLiteral("gone"))));
        QVERIFY(actions.exportNotice().isEmpty());
        QCOMPARE(notice.count(), 0);

        AppActions::copyAsMarkdown();
        // Unlike the file, the clipboard has no folder beside it to hold pictures, so the picture
        // appears as its plain label without a link.
        const QString expected = QStringLiteral("# Plans/2024\n\n\\# not a heading\n\nPicture 1\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/markdown")),
            expected.toUtf8());
        Services::setInstances(nullptr, nullptr);
    }
};

// Called from the table in the test program's main(); the result is the number of failed tests, so
// zero means success.
int runShellServicesTests(int argc, char** argv)
{
    ShellServicesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellservices.moc"
