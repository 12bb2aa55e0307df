// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues built into the binary: which one a user's languages pick, and the
// plural forms of both languages.

#include "AppTranslations.h"
#include "RelativeDateText.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// The streak card's unit and the open-document chip, as their controller asks.
QString streakUnit(int days)
{
    // A count of 1 can only give "day" through an installed English catalogue: without one, Qt
    // hands back the source text "days" whatever the count. That makes this helper a check that
    // English is loaded too, not just German.
    return QCoreApplication::translate("TasksPanelController", "days", nullptr, days);
}

QString chip(int words, const QString& age)
{
    // translate() fills in %n while it picks the plural form, and arg() then puts the age in place
    // of %1. In German, chip(1, "x") gives "1 Wort · x".
    return QCoreApplication::translate("TasksPanelController", "%n words · %1", nullptr, words).arg(age);
}

} // namespace

// The installed catalogue is shared by the whole application, so each lookup answers in the
// language of the last install() call. Tests here therefore install the language they need before
// they translate anything.
class TranslationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Building the plural rows leaves German installed. Going back to the C locale, which resolves
    // to English, keeps that from leaking into test classes run later in the same process.
    void cleanupTestCase() { AppTranslations::install(QLocale::c()); }

    void languageFollowsTheUsersList_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");

        QTest::newRow("German") << "de_DE"
                                << "de";
        QTest::newRow("German of another region") << "de_AT"
                                                  << "de";
        QTest::newRow("English") << "en_GB"
                                 << "en";
        // A language without a catalogue must come out as English, not as whatever an earlier row
        // installed.
        QTest::newRow("a language without a catalogue") << "fr_FR"
                                                        << "en";
        QTest::newRow("C") << "C"
                           << "en";
    }

    void languageFollowsTheUsersList()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        // install() returns the language it settled on, so "de_AT" is expected to give "de" and
        // "fr_FR" to give "en".
        QCOMPARE(AppTranslations::install(QLocale(locale)), language);
        const QString untitled = QCoreApplication::translate("TovraDocument", "Untitled");
        QCOMPARE(untitled, language == u"de" ? QStringLiteral("Unbenannt") : QStringLiteral("Untitled"));
        // English plural forms come along wherever German does not.
        QCOMPARE(streakUnit(1), language == u"de" ? QStringLiteral("Tag") : QStringLiteral("day"));
    }

    void pluralForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // A fixed "now" keeps the ages independent of the clock: ago(300) is always five minutes.
        const double now = 1'000'000'000;
        const auto ago = [now](double seconds) { return RelativeDateText::of(now - seconds, now); };
        // The text is a function, not a string, because it has to be translated after the loop
        // below has installed each language.
        struct Row {
            const char* what;
            std::function<QString()> text;
            const char* english;
            const char* german;
        };
        const QList<Row> rows {
            {"0 days", [] { return streakUnit(0); }, "days", "Tage"},
            {"1 day", [] { return streakUnit(1); }, "day", "Tag"},
            {"2 days", [] { return streakUnit(2); }, "days", "Tage"},
            {"15 days", [] { return streakUnit(15); }, "days", "Tage"},
            {"0 words", [] { return chip(0, QStringLiteral("x")); }, "0 words · x", "0 Wörter · x"},
            {"1 word", [] { return chip(1, QStringLiteral("x")); }, "1 words · x", "1 Wort · x"},
            {"2 words", [] { return chip(2, QStringLiteral("x")); }, "2 words · x", "2 Wörter · x"},
            {"just now", [&] { return ago(10); }, "Just now", "Gerade eben"},
            {"1 minute", [&] { return ago(60); }, "1m ago", "vor 1 Min."},
            {"5 minutes", [&] { return ago(300); }, "5m ago", "vor 5 Min."},
            {"1 hour", [&] { return ago(3600); }, "1h ago", "vor 1 Std."},
            {"3 hours", [&] { return ago(3 * 3600); }, "3h ago", "vor 3 Std."},
            {"yesterday", [&] { return ago(86400); }, "Yesterday", "Gestern"},
            {"2 days ago", [&] { return ago(2 * 86400); }, "2d ago", "vor 2 Tagen"},
            {"6 days ago", [&] { return ago(6 * 86400); }, "6d ago", "vor 6 Tagen"},
        };
        // Translation happens here, while the rows are built, and the test function only compares
        // finished strings. The 15 cases give 30 rows, named like "de 1 day".
        for (const char* language : {"en", "de"}) {
            AppTranslations::install(QLocale(QString::fromLatin1(language)));
            for (const Row& row : rows) {
                const bool german = qstrcmp(language, "de") == 0;
                QTest::addRow("%s %s", language, row.what) << QString::fromLatin1(
                    language) << row.text() << QString::fromUtf8(german ? row.german : row.english);
            }
        }
    }

    void pluralForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

// The signature fits the run function of a TestClass table entry, so this class can share a
// program with others. The result is the number of failed tests, 0 when all pass.
int runTranslationsTests(int argc, char** argv)
{
    TranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
