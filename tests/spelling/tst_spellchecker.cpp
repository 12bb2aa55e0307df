// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// Runs SpellChecker and SpellDictionary against the system's en_US Hunspell dictionary. Checkers
// made with optionsIn keep their personal list and settings in a temporary folder, so tests do not
// see each other's words. misspelledIn turns the ranges a checker reports into one string to
// compare. What should last is tested by building a second checker on the same folder after the
// first is destroyed. Loading is synchronous unless a test turns loadInBackground on; such a test
// must run the event loop before it looks at the result.
const QString systemFolder = QStringLiteral("/usr/share/hunspell");

// The folder must outlive any checker built from these options, since QTemporaryDir deletes it
// when it goes out of scope.
SpellChecker::Options optionsIn(const QTemporaryDir& dir, QStringList names = {QStringLiteral("en_US")})
{
    SpellChecker::Options options;
    options.dictionaryNames = std::move(names);
    // The first folder is never created, so a lookup has to pass over a missing folder and go on
    // to the next.
    options.dictionaryFolders = {dir.filePath(QStringLiteral("none")), systemFolder};
    // The Tovra folder does not exist yet either: saving the first word has to create it.
    options.personalListPath = dir.filePath(QStringLiteral("Tovra/personal-dictionary.txt"));
    options.settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    // With this off the dictionary is ready when the constructor returns, and a test can check
    // words on its next line.
    options.loadInBackground = false;
    return options;
}

// Ranges are a start and a length into text: "Teh quick brwon fox" gives 0+3 and 10+5, so
// "Teh|brwon". An empty result means nothing was marked. exempt is a caret position whose word is
// passed over; -1 exempts none.
QString misspelledIn(const SpellChecker& checker, const QString& text, int exempt = -1)
{
    QStringList words;
    for (const SpellWords::Range& range : checker.misspelled(text, exempt))
        words.append(text.mid(range.start, range.length));
    return words.join(u'|');
}

} // namespace

class SpellCheckerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, so a machine without the
        // dictionary reports no failures.
        if (!QFile::exists(systemFolder + QStringLiteral("/en_US.dic")))
            QSKIP("hunspell-en-us is not installed (scripts/setup.sh installs it)");
    }

    void dictionaryForTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("unset") << "" << QStringList {"en_US"};
        QTest::newRow("C") << "C.UTF-8" << QStringList {"en_US"};
        QTest::newRow("POSIX") << "POSIX" << QStringList {"en_US"};
        // The encoding is cut off first; then the name with its region comes before the bare
        // language, so the closer dictionary is tried first.
        QTest::newRow("region and encoding") << "de_AT.UTF-8" << QStringList {"de_AT", "de"};
        QTest::newRow("modifier") << "ca_ES@valencia" << QStringList {"ca_ES", "ca"};
    }
    void dictionaryForTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        QCOMPARE(SpellDictionary::namesForLocale(locale), names);
    }

    // Neither name asked for is en_US: when the folder has no en_GB and no en, load settles for
    // another region of the same language. The outcome depends on what is installed, since an
    // en_GB there would match the first name.
    void languageWithoutItsRegionFindsASibling()
    {
        const auto dictionary
            = SpellDictionary::load({QStringLiteral("en_GB"), QStringLiteral("en")}, {systemFolder});
        QVERIFY(dictionary);
        QCOMPARE(dictionary->name(), QStringLiteral("en_US"));
    }

    void noDictionaryMeansCheckingIsOff()
    {
        QTemporaryDir dir;
        SpellChecker checker(optionsIn(dir, {QStringLiteral("xx_XX"), QStringLiteral("xx")}));
        QVERIFY(!checker.isAvailable());
        // Availability and the user's switch are separate: a missing dictionary leaves the switch
        // on, which is also its value with no settings file.
        QVERIFY(checker.isEnabled());
        QCOMPARE(misspelledIn(checker, QStringLiteral("Thiss is wrnog")), QString());
        QVERIFY(checker.suggestions(QStringLiteral("wrnog")).isEmpty());
    }

    void misspelledWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exempt");
        QTest::addColumn<QString>("misspelled");
        QTest::newRow("correct sentence") << "The quick brown fox doesn't jump." << -1 << "";
        QTest::newRow("two errors") << "Teh quick brwon fox" << -1 << "Teh|brwon";
        QTest::newRow("typographic apostrophe") << u"It\u2019s fine, isn\u2019t it"_qs << -1 << "";
        QTest::newRow("capitalised at a sentence start") << "Quick. Brown." << -1 << "";
        // The text is 15 characters long, so caret 15 touches the end of "brwon" and only "Teh" is
        // reported.
        QTest::newRow("the word at the caret waits") << "Teh quick brwon" << 15 << "Teh";
        // "Teh" covers 0 to 2; caret 3 is just past it and still counts as being at the word.
        QTest::newRow("the caret right after a word") << "Teh quick" << 3 << "";
        QTest::newRow("left alone") << "NASA www.exmaple.com 3rd jon@exmaple.org" << -1 << "";
        QTest::newRow("hyphenated") << "well-knwon" << -1 << "knwon";
    }
    void misspelledWords()
    {
        QFETCH(QString, text);
        QFETCH(int, exempt);
        QFETCH(QString, misspelled);
        QTemporaryDir dir;
        SpellChecker checker(optionsIn(dir));
        QVERIFY(checker.isAvailable());
        QCOMPARE(misspelledIn(checker, text, exempt), misspelled);
    }

    // Among the first five; Nuspell's order among near misses is its own.
    void suggestions_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("swapped letters") << "wrold"
                                         << "world";
        QTest::newRow("missing letter") << "speling"
                                        << "spelling";
        // The capital of the misspelled word has to come back in the suggestion.
        QTest::newRow("capitalised") << "Wrold"
                                     << "World";
        QTest::newRow("contraction") << "dont"
                                     << "don't";
    }
    void suggestions()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        SpellChecker checker(optionsIn(dir));
        const QStringList suggestions = checker.suggestions(word);
        QVERIFY2(!suggestions.isEmpty() && suggestions.size() <= SpellChecker::maxSuggestions,
            qPrintable(suggestions.join(u',')));
        QVERIFY2(suggestions.contains(expected), qPrintable(suggestions.join(u',')));
        // A set drops duplicates, so equal sizes mean no suggestion is listed twice.
        QCOMPARE(QSet<QString>(suggestions.begin(), suggestions.end()).size(), suggestions.size());
    }

    void addToDictionaryLastsAndIgnoreDoesNot()
    {
        QTemporaryDir dir;
        {
            // The inner block destroys this checker before the next one is built, so whatever the
            // later one knows comes from the files.
            SpellChecker checker(optionsIn(dir));
            QSignalSpy marks(&checker, &SpellChecker::marksChanged);
            QCOMPARE(
                misspelledIn(checker, QStringLiteral("Tovra and Flimbo")), QStringLiteral("Tovra|Flimbo"));
            checker.addToDictionary(QStringLiteral("Tovra"));
            checker.ignore(QStringLiteral("Flimbo"));
            // One signal for each accepted word, whether it is kept or only ignored.
            QCOMPARE(marks.count(), 2);
            QCOMPARE(misspelledIn(checker, QStringLiteral("Tovra and Flimbo")), QString());
            // The snapshot a worker thread checks with sees the same words.
            QVERIFY(checker.snapshot().misspelled(QStringLiteral("Tovra and Flimbo")).isEmpty());
        }
        SpellChecker later(optionsIn(dir));
        QCOMPARE(misspelledIn(later, QStringLiteral("Tovra and Flimbo")), QStringLiteral("Flimbo"));
    }

    // The personal list is read with the dictionary, off the thread that made the
    // checker; a word added before it arrives is written once it has, with the rest.
    void personalListIsReadInTheBackground()
    {
        QTemporaryDir dir;
        SpellChecker::Options options = optionsIn(dir);
        options.loadInBackground = true;
        // The test writes the list before any checker exists, and QFile does not create missing
        // folders.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Tovra")));
        {
            // Leaving the block closes the file, so its bytes are on disk before the checker
            // starts to read.
            QFile file(options.personalListPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("Flimbo\n") == 7);
        }
        SpellChecker checker(options);
        QVERIFY(!checker.isPersonalListLoaded());
        // Added while the file is still unread. Writing at once would lose "Flimbo", so the word
        // has to wait and be merged.
        checker.addToDictionary(QStringLiteral("Tovra"));
        // QTRY_VERIFY runs the event loop while it waits, which lets the background result arrive.
        QTRY_VERIFY(checker.isPersonalListLoaded() && checker.isAvailable());
        QCOMPARE(misspelledIn(checker, QStringLiteral("Tovra and Flimbo")), QString());
        QFile file(options.personalListPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Flimbo\nTovra\n"));
    }

    // A word that cannot be written to the list's file still counts for the session;
    // the user is told of the first one only.
    void wordThatCannotBeSavedIsToldOnce()
    {
        QTemporaryDir dir;
        SpellChecker::Options options = optionsIn(dir);
        // A folder at the list's own path makes reading and writing fail whatever rights the user
        // running the test has.
        QVERIFY(QDir().mkpath(options.personalListPath));
        // Has to be set before the constructor, which reads the list at once; an expected message
        // that never comes fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not read: it is a folder")));
        SpellChecker checker(options);
        QSignalSpy told(&checker, &SpellChecker::wordNotSaved);
        // Each call swallows one message, and both words log a warning although only the first
        // emits the signal.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept for this run only")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept for this run only")));
        checker.addToDictionary(QStringLiteral("Tovra"));
        checker.addToDictionary(QStringLiteral("Flimbo"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().value(0).toString(), QStringLiteral("Tovra"));
        QCOMPARE(told.first().value(1).toString(), options.personalListPath);
        QCOMPARE(told.first().value(2).toString(), QStringLiteral("it is a folder"));
        QCOMPARE(misspelledIn(checker, QStringLiteral("Tovra and Flimbo")), QString());
    }

    void switchIsRememberedAndOffMarksNothing()
    {
        QTemporaryDir dir;
        {
            SpellChecker checker(optionsIn(dir));
            QSignalSpy marks(&checker, &SpellChecker::marksChanged);
            checker.setEnabled(false);
            // Setting the same value again must be silent, hence the count of one below.
            checker.setEnabled(false);
            QCOMPARE(marks.count(), 1);
            QCOMPARE(misspelledIn(checker, QStringLiteral("Teh")), QString());
            QVERIFY(checker.snapshot().misspelled(QStringLiteral("Teh")).isEmpty());
        }
        SpellChecker later(optionsIn(dir));
        QVERIFY(!later.isEnabled());
        later.setEnabled(true);
        QCOMPARE(misspelledIn(later, QStringLiteral("Teh")), QStringLiteral("Teh"));
    }

    void dictionaryLoadsInTheBackground()
    {
        QTemporaryDir dir;
        SpellChecker::Options options = optionsIn(dir);
        options.loadInBackground = true;
        SpellChecker checker(options);
        // Attaching the spy after construction is early enough, as the result is taken up only
        // when this thread runs its events.
        QSignalSpy available(&checker, &SpellChecker::availableChanged);
        QTRY_VERIFY(checker.isAvailable());
        QCOMPARE(available.count(), 1);
    }

    // The app's own checker waits for the app to release its dictionary; any other
    // checker made meanwhile reads its own at once.
    void sharedDictionaryWaitsForItsRelease()
    {
        const SpellChecker::Options defaults = SpellChecker::defaultOptions();
        if (!SpellDictionary::load(defaults.dictionaryNames, defaults.dictionaryFolders))
            QSKIP("no system dictionary for this locale");
        // The hold comes before shared() so that the shared checker is already held when the test
        // first asks for it.
        SpellChecker::holdSharedDictionary();
        SpellChecker* shared = SpellChecker::shared();
        QTemporaryDir dir;
        SpellChecker::Options options = optionsIn(dir);
        options.loadInBackground = true;
        SpellChecker other(options);
        // Every read started so far has finished and handed its dictionary over.
        QThreadPool::globalInstance()->waitForDone();
        // waitForDone only ends the worker jobs; their results reach the checkers when this thread
        // processes its events.
        QCoreApplication::processEvents();
        QVERIFY(other.isAvailable());
        // The other checker is ready by now, so the shared one is being held back and is not
        // merely slow.
        QVERIFY(!shared->isAvailable());

        SpellChecker::releaseSharedDictionary();
        QTRY_VERIFY(shared->isAvailable());
    }
};

int runSpellCheckerTests(int argc, char** argv)
{
    SpellCheckerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spellchecker.moc"
